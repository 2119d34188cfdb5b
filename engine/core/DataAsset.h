#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

// A fault in an asset's content that no single field shows on its own (a name given twice, a
// default that names nothing): a JSON path below the file's "fields" and what is wrong there.
struct AssetFault {
    std::string path;
    std::string message;
};

// Base of data assets: named objects outside every scene (shared variables, events, settings).
// Loaded from asset files with the file's stable id as their instance id, or made in code.
class DataAsset : public Object {
public:
    const std::string& name() const override { return name_; }
    void name(std::string_view value) override { name_ = value; }

    // A new asset owned by the current world, with a run-time id.
    template <typename T>
    static T* CreateInstance() {
        return World::Current().CreateObject<T>();
    }

    // Gives the asset the stable id of its file; false when another live object holds it.
    bool SetStableId(int32_t id) { return AssignStableInstanceID(id); }

    // Checks the fields just read from the asset's file as a whole; the loader refuses the asset
    // with one content error per fault.
    virtual void CheckContent(std::vector<AssetFault>& /*faults*/) const {}

protected:
    DataAsset() = default;

private:
    std::string name_;
};

}  // namespace engine
