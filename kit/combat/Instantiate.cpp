/*
 * Makes copies of objects, directly or through the pool, and then places, turns or parents the
 * latest one. The creating methods store their result through Hold, and the _Set methods fetch it
 * through LastFor, so a creating call has to come first. For validation, the code also searches
 * the scene's wired event calls for those that make this component ask the pool, and derives its
 * templates and warnings from them.
 */
#include "kit/combat/Instantiate.h"

#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/SpawnSettings.h"
#include "kit/variables/GameObjectListVariable.h"
#include "kit/variables/GameObjectVariable.h"

namespace QuorvelGameKit {

namespace {

// Wired calls are matched by method name, so these strings must stay equal to the names registered
// in Reflect. _InstantiateObject is left out because it does not use the pool.
constexpr std::string_view kPoolObject = "_InstantiatePoolObject";
constexpr std::string_view kRandomInList = "_InstantiateRandomObjectInList";

// Finds the editor-wired calls in a component's fields, in events nested in records and lists.
template <typename Found>
class CallFinder final : public engine::PassingReflector {
public:
    explicit CallFinder(Found& found) : found_(found) {}
    void VisitList(std::string_view name, engine::ListAccess& list) override {
        // Elements are visited with this same finder, so calls inside nested lists and records are
        // reached as well.
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, name, *this);
    }
    void VisitRecord(std::string_view, engine::RecordAccess& record) override {
        // The address carries no type of its own, so the record's type name must match before the
        // cast is valid. Other records are searched field by field.
        if (record.TypeName() == engine::RecordTypeName<engine::PersistentCall>())
            found_(*static_cast<const engine::PersistentCall*>(record.Address()));
        else
            record.VisitFields(*this);
    }

private:
    Found& found_;
};

// Walks the object's components, then its children recursively. Components whose type is not in
// the registry are skipped, as there is no reflect function to run on them.
void CollectFrom(engine::GameObject& object, auto& visit) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        engine::Component* component = object.ComponentAt(i);
        if (const engine::TypeInfo* type = registry.FindFor(*component)) {
            CallFinder finder(visit);
            type->reflect(*component, finder);
        }
    }
    engine::Transform* t = object.transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) CollectFrom(*t->GetChild(i)->gameObject(), visit);
}

// Every call of the scene whose target is `target` and whose method asks the pool for a copy.
template <typename Visit>
void ForEachPoolCallTo(const engine::Component& target, Visit visit) {
    const engine::Scene* scene = target.gameObject()->scene();
    if (!scene) return;
    auto onCall = [&](const engine::PersistentCall& call) {
        // Comparing the target's address keeps calls to another Instantiate component out of this
        // one's results.
        if (call.target.GetObject() == &target && (call.method == kPoolObject || call.method == kRandomInList))
            visit(call);
    };
    for (engine::GameObject* root : scene->GetRootGameObjects()) CollectFrom(*root, onCall);
}

}  // namespace

void Instantiate::_InstantiateObject(engine::GameObject* _object) {
    if (!_object) return SpawnSettings::LogNothingDone(*this, "_InstantiateObject", "no object to copy");
    Hold(engine::Instantiate(_object));
}

void Instantiate::_InstantiatePoolObject(engine::GameObject* _object) {
    // The pool is checked before the template, so when both are missing the log names the pool.
    if (!PoolManager::_Instance)
        return SpawnSettings::LogNothingDone(*this, "_InstantiatePoolObject", "no PoolManager");
    if (!_object) return SpawnSettings::LogNothingDone(*this, "_InstantiatePoolObject", "no template");
    Hold(PoolManager::_Instance->NewPoolObject(_object));
}

void Instantiate::_InstantiatePoolObject(GameObjectVariable* _object) {
    if (!_object) return SpawnSettings::LogNothingDone(*this, "_InstantiatePoolObject", "no variable");
    // Forwarding to the object overload means that a variable holding no object is logged there as
    // a missing template.
    _InstantiatePoolObject(_object->GetSet().Get());
}

void Instantiate::_InstantiateRandomObjectInList(GameObjectListVariable* _list) {
    if (!_list || _list->Value.empty())
        return SpawnSettings::LogNothingDone(*this, "_InstantiateRandomObjectInList", "an empty list");
    // The subscript below relies on Range leaving out its upper bound: three entries must give 0,
    // 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(_list->Value.size()));
    // An entry that names no live object may be drawn; the pool method then logs it and makes
    // nothing.
    _InstantiatePoolObject(_list->Value[static_cast<std::size_t>(index)].Get());
}

void Instantiate::_SetPosition(engine::Transform* _transform) {
    if (engine::GameObject* last = LastFor("_SetPosition", _transform))
        last->transform()->position(_transform->position());
}

void Instantiate::_SetRandomXYPosition(engine::Transform* _transform) {
    engine::GameObject* last = LastFor("_SetRandomXYPosition", _transform);
    if (!last) return;
    const int x = engine::Random::Range(-10, 10);
    const int z = engine::Random::Range(-10, 10);
    // The random offset goes on X and Z in whole units, while Y stays that of the given transform.
    last->transform()->position(_transform->position() +
                                engine::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
}

void Instantiate::_SetRotation(engine::Transform* _transform) {
    if (engine::GameObject* last = LastFor("_SetRotation", _transform))
        last->transform()->rotation(_transform->rotation());
}

void Instantiate::_SetParent(engine::Transform* _transform) {
    if (engine::GameObject* last = LastFor("_SetParent", _transform)) last->transform()->SetParent(_transform, true);
}

void Instantiate::Hold(engine::Ref<engine::GameObject> made) {
    // A failed creation leaves the earlier copy in place, so the _Set methods that follow act on
    // that earlier one.
    if (made) _lastSpawnObject = made;
}

// Returns the latest copy only when the transform is present too, which is why callers use
// _transform without a check of their own. When both are missing, only the missing copy is logged.
engine::GameObject* Instantiate::LastFor(const char* operation, const engine::Transform* _transform) const {
    engine::GameObject* last = _lastSpawnObject.Get();
    if (!last)
        SpawnSettings::LogNothingDone(*this, operation, "no copy made before");
    else if (!_transform)
        SpawnSettings::LogNothingDone(*this, operation, "no transform");
    return last && _transform ? last : nullptr;
}

void Instantiate::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    ForEachPoolCallTo(*this, [&templates](const engine::PersistentCall& call) {
        // Dynamic calls add nothing, so the list covers only templates named by a call's stored
        // argument.
        if (call.dynamic) return;
        engine::Object* argument = call.argument.AsObject();
        // The stored argument's actual type selects the branch; a null argument fails each cast
        // and adds nothing.
        if (auto* object = dynamic_cast<engine::GameObject*>(argument)) {
            templates.push_back(object);
        } else if (auto* variable = dynamic_cast<GameObjectVariable*>(argument)) {
            // The variable is wrapped in a temporary reference so that CollectTemplates can handle
            // it like a reference held in a component's settings.
            GameObjectReference reference;
            reference.Mode = 1;
            reference.Variable = variable;
            SpawnSettings::CollectTemplates(reference, templates);
        } else if (auto* list = dynamic_cast<GameObjectListVariable*>(argument)) {
            // Every live entry is added, since a random draw can pick any of them.
            for (const engine::Ref<engine::GameObject>& entry : list->Value)
                if (engine::GameObject* object = entry.Get()) templates.push_back(object);
        }
    });
}

void Instantiate::CollectWarnings(std::vector<std::string>& warnings) const {
    bool asksThePool = false;
    bool emptyList = false;
    ForEachPoolCallTo(*this, [&](const engine::PersistentCall& call) {
        // Set before the filter below, because dynamic calls and single-object calls need a pool
        // as well.
        asksThePool = true;
        if (call.method != kRandomInList || call.dynamic) return;
        const auto* list = dynamic_cast<const GameObjectListVariable*>(call.argument.AsObject());
        // The flag stays set once raised, so several bad calls give a single warning. An argument
        // that is not a list also counts, because the cast then yields null.
        emptyList = emptyList || !list || list->Value.empty();
    });
    if (asksThePool) PoolManager::WarnWhenMissing(*this, warnings);
    if (emptyList) warnings.push_back("a call of _InstantiateRandomObjectInList names no list or an empty one");
}

void Instantiate::Reflect(engine::Reflector& r) {
    r.Field("_lastSpawnObject", _lastSpawnObject);
    r.Method("_InstantiateObject", &Instantiate::_InstantiateObject);
    // The explicit type argument picks the overload, as both are registered under one name.
    r.Method<engine::GameObject*>("_InstantiatePoolObject", &Instantiate::_InstantiatePoolObject);
    r.Method<GameObjectVariable*>("_InstantiatePoolObject", &Instantiate::_InstantiatePoolObject);
    r.Method("_InstantiateRandomObjectInList", &Instantiate::_InstantiateRandomObjectInList);
    r.Method("_SetPosition", &Instantiate::_SetPosition);
    r.Method("_SetRandomXYPosition", &Instantiate::_SetRandomXYPosition);
    r.Method("_SetRotation", &Instantiate::_SetRotation);
    r.Method("_SetParent", &Instantiate::_SetParent);
}

}  // namespace QuorvelGameKit
