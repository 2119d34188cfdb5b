/*
 * Turns a JSON document into suspended GameObjects in a scene, or destroys what it made and lists
 * the errors. ContentBuilder works in passes: it reads the entries and checks parents without
 * creating anything, then creates the objects, links them, adds components, fills fields and lets
 * CallChecker test the editor-wired calls. Creation and each pass after it start only if no error
 * was added before. Fields wait for the components because a handle may name any object of the
 * file, which Resolve finds through the shared entries_ and byId_. LoadContentText adds parsing in
 * front and, on request, waking the roots at the end.
 */
#include "engine/scene/SceneLoader.h"

#include <fmt/core.h>

#include <filesystem>
#include <memory>
#include <span>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Catalogue.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/JsonNumber.h"

namespace engine {
namespace {

// One component as read from the file, before it exists. `node` and `fields` point into the parsed
// document, which must therefore outlive the builder's passes. `object` and `index` are positions
// in the file, not in the builder's vectors, which can be shorter when a faulty item was skipped.
struct ComponentEntry {
    const JsonValue* node = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    const JsonValue* fields = nullptr;
    std::size_t object = 0;  // where it stands in the file: objects[object].components[index]
    std::size_t index = 0;
};

// One object as read from the file. The initial values stand for absent members, and 0 in `id` or
// `parent` means none. `hasName` is kept apart from `name` because a prefab instance without a
// name takes the prefab's, not "GameObject". `object` stays null until CreateObjects.
struct ObjectEntry {
    const JsonValue* node = nullptr;
    std::size_t index = 0;  // where it stands in the file: objects[index]
    int64_t id = 0;
    std::string name = "GameObject";
    bool hasName = false;
    std::string tag{GameObject::kUntagged};
    int32_t layer = 0;
    bool active = true;
    int64_t parent = 0;
    const JsonValue* transform = nullptr;
    std::string prefab;
    std::vector<ComponentEntry> components;
    GameObject* object = nullptr;
};

// The JSON paths of entries, spelled out only for a message.
std::string PathOf(const ObjectEntry& entry) { return fmt::format("objects[{}]", entry.index); }
std::string PathOf(const ComponentEntry& entry) {
    return fmt::format("objects[{}].components[{}]", entry.object, entry.index);
}

// False means `out` was left as it was, so the caller's default survives. A missing node is no
// error and is passed over silently; a node of another type is reported.
bool ReadString(FieldReader& report, const JsonValue* node, const LazyPath& path, std::string& out) {
    if (!node) return false;
    if (node->type != JsonValue::Type::String) {
        report.Expected(*node, path, "a string");
        return false;
    }
    out = node->text;
    return true;
}

// The name a handle's "component" member is compared with in Resolve: the registered name, or the
// short C++ class name when the type is not registered.
std::string ComponentTypeName(const Component& component) {
    if (const TypeInfo* type = TypeRegistry::Global().FindFor(component)) return type->name;
    return ShortTypeName(DemangledName(typeid(component)));
}

// "int", "float or string", "GameObject, asset GameObjectVariable or string": what the overloads take.
std::string ParametersText(std::span<const MethodInfo> overloads) {
    std::string text;
    for (std::size_t i = 0; i < overloads.size(); ++i) {
        // With three overloads, i = 1 adds ", " and i = 2, the last, adds " or ", giving "int,
        // float or string".
        if (i > 0) text += i + 1 == overloads.size() ? " or " : ", ";
        text += ParameterText(overloads[i]);
    }
    return text;
}

// A constant named in the file: its kind, or the object it names.
std::string ConstantText(const ArgumentType& argument) {
    switch (argument.kind) {
        case ArgumentKind::None:
            return "missing";
        case ArgumentKind::Int:
            return "an int";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::String:
            return "a string";
        case ArgumentKind::Bool:
            return "a bool";
        case ArgumentKind::Empty:
        case ArgumentKind::AnyObject:
            return "an empty handle";
        default:
            break;
    }
    // The kinds that get here name an object, so `argument.object` must not be null; the kinds
    // without one have returned above.
    Object& object = *argument.object;
    if (argument.kind == ArgumentKind::GameObject) return fmt::format("GameObject '{}'", object.name());
    const TypeInfo* type = TypeRegistry::Global().FindFor(object);
    const std::string typeName = type ? type->name : ShortTypeName(DemangledName(typeid(object)));
    if (argument.kind == ArgumentKind::Asset) return fmt::format("asset {} '{}'", typeName, object.name());
    return fmt::format("{} of '{}'", typeName, object.name());
}

// The type an event is declared to pass.
std::string DeclaredText(const ArgumentType& argument) {
    switch (argument.kind) {
        case ArgumentKind::Int:
            return "an int";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::String:
            return "a string";
        case ArgumentKind::Bool:
            return "a bool";
        case ArgumentKind::Asset:
            return "asset " + *argument.className;
        case ArgumentKind::GameObject:
        case ArgumentKind::Transform:
        case ArgumentKind::Component: {
            // Picks the article by the first letter, as in "an Animator" but "a Transform".
            // `className` must be set and not empty for these kinds.
            const bool vowel = std::string_view("AEIOU").find(argument.className->front()) != std::string_view::npos;
            return (vowel ? "an " : "a ") + *argument.className;
        }
        default:
            return "an object";
    }
}

// Finds the editor-wired calls among a component's fields: each must name a method its target
// has, and one of the method's overloads must take what the call passes (the constant, or the
// event's own argument for a dynamic call).
class CallChecker final : public PassingReflector {
public:
    using Report = std::function<void(const JsonValue* node, const std::string& path, const std::string& message)>;
    // Keeps a reference to `fields`, so the JSON must live as long as the checker. One checker
    // walks one component.
    CallChecker(const JsonValue& fields, Report report) : fields_(fields), report_(std::move(report)) {}

    // The index goes into the path here and the element is visited with an empty name, so that
    // VisitRecord does not add a second part for the same element.
    void VisitList(std::string_view name, ListAccess& access) override {
        for (std::size_t i = 0; i < access.Size(); ++i) {
            path_.push_back({name, i});
            access.VisitElement(i, "", *this);
            path_.pop_back();
        }
    }
    // Walks down until it meets a PersistentCall, which is checked as a whole instead of being
    // walked further. Other records are searched through their fields, so calls are found at
    // whatever depth they are nested.
    void VisitRecord(std::string_view name, RecordAccess& access) override {
        if (!name.empty()) path_.push_back({name, kNoIndex});
        // Saved and put back below, so that an event nested in another record's fields does not
        // leave its argument type behind for the siblings visited after it. A record that is no
        // event keeps the enclosing one.
        const ArgumentType* outerEvent = event_;
        if (const ArgumentType* declared = access.EventArgument()) event_ = declared;
        if (access.TypeName() == RecordTypeName<PersistentCall>())
            Check(*static_cast<PersistentCall*>(access.Address()));
        else
            access.VisitFields(*this);
        event_ = outerEvent;
        if (!name.empty()) path_.pop_back();
    }

private:
    // Reports at most one fault per call, in the order target, method, argument, since each test
    // needs the one before it to have passed.
    void Check(const PersistentCall& call) {
        Object* target = call.target.GetObject();
        if (!target) {
            Fault("the call has no target");
            return;
        }
        const TypeRegistry& registry = TypeRegistry::Global();
        const TypeInfo* type = registry.FindFor(*target);
        const std::span<const MethodInfo> overloads =
            type ? type->Overloads(call.method) : std::span<const MethodInfo>();
        const std::string typeName = type ? type->name : ShortTypeName(DemangledName(typeid(*target)));
        if (overloads.empty()) {
            Fault(typeName + " has no method '" + call.method + "'");
            return;
        }
        // A dynamic call of an event with an argument passes that argument; otherwise the constant.
        const bool passesRaised = call.dynamic && event_ && event_->kind != ArgumentKind::None;
        // This is a copy, so placing a sample object in it below leaves the event's own
        // description untouched for the next call and for DeclaredText. A dynamic call on an event
        // without an argument falls back to its constant.
        ArgumentType argument = passesRaised ? *event_ : ArgumentType::Of(call.argument);
        // Whether one asset class is another is not told by the classes alone: a sample of the
        // event's class is looked at as a value would be.
        std::unique_ptr<Object> sample;
        // If the class is not registered or has no `create`, the argument keeps what the event
        // declared and is matched without a sample.
        if (passesRaised && argument.kind == ArgumentKind::Asset)
            if (const TypeInfo* declared = registry.FindType(argument.objectClass); declared && declared->create) {
                sample.reset(declared->create());
                argument.object = sample.get();
            }
        ArgumentMatch match = ArgumentMatch::None;
        // Called for `match` alone; the overload it picks is not needed here. The sample must
        // still be alive at this point because `argument` points at it.
        ResolveOverload(overloads, argument, &match);
        if (match != ArgumentMatch::None) return;
        const std::string method = fmt::format("{}.{} takes {}", typeName, call.method, ParametersText(overloads));
        if (passesRaised)
            Fault(fmt::format("the event passes {}, but {}", DeclaredText(*event_), method));
        else if (argument.kind == ArgumentKind::None)
            Fault("the argument is missing, but " + method);
        else
            Fault(fmt::format("the argument is {}, but {}", ConstantText(argument), method));
    }

    void Fault(const std::string& message) const { report_(CallNode(), Path(), message); }

    // Spelled out only for a fault: a scene's lists are walked for every component.
    std::string Path() const {
        std::string path;
        // Parts {"a", no index} and {"b", 2} give "a.b[2]".
        for (const PathPart& part : path_) {
            if (!path.empty()) path += '.';
            path += part.name;
            if (part.index != kNoIndex) path += fmt::format("[{}]", part.index);
        }
        return path;
    }
    // Where the call stands in the file, or nullptr when the file does not spell it out (a list
    // the component filled itself).
    const JsonValue* CallNode() const {
        // Follows the same parts as Path through the JSON: a name is looked up in an object, then
        // an index in the array found there. The first step that does not fit ends the search with
        // nullptr, and the reporter then points at the component's fields instead.
        const JsonValue* node = &fields_;
        for (const PathPart& part : path_) {
            node = node->type == JsonValue::Type::Object ? node->Find(part.name) : nullptr;
            if (!node) return nullptr;
            if (part.index == kNoIndex) continue;
            if (node->type != JsonValue::Type::Array || part.index >= node->items.size()) return nullptr;
            node = &node->items[part.index];
        }
        return node;
    }

    // A view of the name given to the visit. The part is popped before that visit returns, so it
    // does not outlive the string.
    struct PathPart {
        std::string_view name;
        std::size_t index;
    };
    static constexpr std::size_t kNoIndex = SIZE_MAX;
    const JsonValue& fields_;
    Report report_;
    std::vector<PathPart> path_;
    const ArgumentType* event_ = nullptr;  // the event whose calls are being walked
};

// Builds the content of one document. Its members carry state from pass to pass and are not
// cleared, so a builder serves one Build call. The references given to the constructor must
// outlive it, and `assets` may be null: tags then go unchecked, and prefabs and asset handles are
// errors.
class ContentBuilder {
public:
    // The handle callback captures `this`, so the builder must stay at its address while report_
    // is in use. Resolve touches members declared after report_, which works because the callback
    // runs during the field pass and not during construction.
    ContentBuilder(const std::string& file, Scene& scene, AssetDatabase* assets, ContentErrors& errors)
        : file_(file),
          scene_(scene),
          assets_(assets),
          errors_(errors),
          report_(
              file, [this](const JsonValue& handle, std::string& error) { return Resolve(handle, error); }, errors) {}

    // Returns true with `loaded` filled, or false with at least one error added and `loaded`
    // untouched. The objects it leaves are still suspended; waking them is up to the caller.
    bool Build(const JsonValue& document, LoadedContent& loaded) {
        // The caller's list may already hold errors from elsewhere, so success is judged by growth
        // and not by the list being empty.
        const std::size_t before = errors_.size();
        if (!CheckContentHeader(document, file_, errors_)) return false;
        report_.CheckMembers(document, "", {"$schema", "format", "objects"});
        const JsonValue* objects = document.Find("objects");
        if (!objects || objects->type != JsonValue::Type::Array) {
            if (objects)
                report_.Expected(*objects, "objects", "an array of objects");
            else
                report_.Error(document, "", "missing member 'objects'");
            return false;
        }
        entries_.reserve(objects->items.size());
        const LazyPath objectsPath("objects");
        for (std::size_t i = 0; i < objects->items.size(); ++i)
            ReadEntry(objects->items[i], i, LazyPath(objectsPath, i));
        CheckParents();
        // Up to here nothing exists in the world, so returning needs no Discard. All entries have
        // been read by now, which lets one run report the mistakes of many objects together.
        if (errors_.size() > before) return false;

        CreateObjects();
        if (errors_.size() == before) ReadFields();
        if (errors_.size() == before) CheckCalls();
        if (errors_.size() > before) {
            Discard();
            return false;
        }
        for (const ObjectEntry& entry : entries_) {
            // For a prefab instance this is the root of the copy; the objects below it have no id
            // in this file and are not listed.
            loaded.objectsById[entry.id] = entry.object;
            if (entry.parent == 0) loaded.roots.push_back(entry.object);
        }
        return true;
    }

private:
    // Reads one object and goes on after most mistakes, so that they are reported together. Only a
    // node that is not an object is dropped; other faulty entries are still stored, which keeps
    // the parent check meaningful for the rest.
    void ReadEntry(const JsonValue& node, std::size_t index, const LazyPath& path) {
        if (node.type != JsonValue::Type::Object) {
            report_.Expected(node, path, "an object");
            return;
        }
        report_.CheckMembers(node, path,
                             {"id", "name", "tag", "layer", "active", "parent", "transform", "components", "prefab"});
        ObjectEntry entry;
        entry.node = &node;
        entry.index = index;
        if (int32_t id = 0; report_.ReadId(node, path, id)) {
            // entries_.size() is the place this entry takes when it is pushed at the end. A file
            // index would not do, since skipped nodes make the two differ. For a repeated id the
            // first owner stays in byId_ and is named in the message.
            if (auto [it, fresh] = byId_.emplace(id, entries_.size()); !fresh)
                report_.Error(*node.Find("id"), LazyPath(path, "id"),
                              fmt::format("id {} is already used by {}", id, PathOf(entries_[it->second])));
            entry.id = id;
        }
        entry.hasName = ReadString(report_, node.Find("name"), LazyPath(path, "name"), entry.name);
        // The order matters: the tag is looked up only when it was present and a string, so
        // Find("tag") in the message cannot be null.
        if (ReadString(report_, node.Find("tag"), LazyPath(path, "tag"), entry.tag) && assets_ &&
            !assets_->settings().HasTag(entry.tag))
            report_.Error(*node.Find("tag"), LazyPath(path, "tag"), "'" + entry.tag + "' is not a tag of the project");
        if (const JsonValue* layer = node.Find("layer")) ReadLayer(*layer, LazyPath(path, "layer"), entry.layer);
        if (const JsonValue* active = node.Find("active")) {
            if (active->type == JsonValue::Type::Bool)
                entry.active = active->boolean;
            else
                report_.Expected(*active, LazyPath(path, "active"), "true or false");
        }
        if (const JsonValue* parent = node.Find("parent")) {
            // Ids are positive, and a root has no parent member: 0 names no object, so it is not
            // taken as "no parent" (a slip for id 1 or a missing id would silently make a root).
            int32_t parentId = 0;
            if (report_.ReadInt(*parent, LazyPath(path, "parent"), parentId)) {
                if (parentId > 0)
                    entry.parent = parentId;
                else
                    report_.Error(*parent, LazyPath(path, "parent"),
                                  "expected the id of another object (a positive integer); a root has no 'parent'");
            }
        }
        if (const JsonValue* transform = node.Find("transform")) {
            if (transform->type != JsonValue::Type::Object)
                report_.Expected(*transform, LazyPath(path, "transform"), "an object");
            else {
                report_.CheckMembers(*transform, LazyPath(path, "transform"), {"position", "rotation", "scale"});
                entry.transform = transform;
            }
        }
        if (const JsonValue* prefab = node.Find("prefab")) {
            ReadString(report_, prefab, LazyPath(path, "prefab"), entry.prefab);
            // The components are still read below, so mistakes inside them are reported as well.
            if (node.Find("components"))
                report_.Error(*node.Find("components"), LazyPath(path, "components"),
                              "a prefab instance takes its components from the prefab");
        }
        if (const JsonValue* components = node.Find("components"))
            ReadComponents(*components, LazyPath(path, "components"), entry);
        entries_.push_back(std::move(entry));
    }

    // Takes a layer by name or by number and leaves `layer` alone on an error. Names are looked up
    // in the process-wide table, so ProjectSettings::ApplyLayerNames has to run before content
    // that uses the project's own names is loaded.
    void ReadLayer(const JsonValue& node, const LazyPath& path, int32_t& layer) {
        if (node.type == JsonValue::Type::String) {
            const int found = LayerMask::NameToLayer(node.text);
            if (found < 0)
                report_.Error(node, path, "no layer is named '" + node.text + "'");
            else
                layer = found;
            return;
        }
        int32_t number = 0;
        if (!report_.ReadInt(node, path, number)) return;
        if (number < 0 || number >= LayerMask::kLayerCount)
            report_.Error(node, path, "expected a layer from 0 to 31");
        else
            layer = number;
    }

    void ReadComponents(const JsonValue& node, const LazyPath& path, ObjectEntry& entry) {
        if (node.type != JsonValue::Type::Array) {
            report_.Expected(node, path, "an array");
            return;
        }
        for (std::size_t i = 0; i < node.items.size(); ++i) {
            const JsonValue& item = node.items[i];
            const LazyPath itemPath(path, i);
            if (item.type != JsonValue::Type::Object) {
                report_.Expected(item, itemPath, "an object");
                continue;
            }
            report_.CheckMembers(item, itemPath, {"type", "enabled", "fields"});
            ComponentEntry component;
            component.node = &item;
            // Positions are taken from the file, so that messages still point at the right item
            // when an earlier one was skipped.
            component.object = entry.index;
            component.index = i;
            component.type = report_.ReadType(item, itemPath, TypeKind::Component);
            // Without a type there is nothing to create or reflect, so the rest of the item is
            // left unread.
            if (!component.type) continue;
            if (const JsonValue* enabled = item.Find("enabled")) {
                if (enabled->type != JsonValue::Type::Bool)
                    report_.Expected(*enabled, LazyPath(itemPath, "enabled"), "true or false");
                else
                    component.enabled = enabled->boolean;
            }
            component.fields = item.Find("fields");
            entry.components.push_back(std::move(component));
        }
    }

    // Ensures that each parent id exists and that no object is its own ancestor. CreateObjects
    // depends on both: it indexes entries_ by the parent's id without a check and links the
    // objects in file order.
    void CheckParents() {
        for (const ObjectEntry& entry : entries_) {
            if (entry.parent == 0) continue;
            if (!byId_.count(entry.parent)) {
                report_.Error(*entry.node->Find("parent"), PathOf(entry) + ".parent",
                              fmt::format("no object with id {} in this file", entry.parent));
                continue;
            }
            // Walk up; more steps than objects means a loop. A loop is reported once, at the
            // first of its objects in the file.
            int64_t at = entry.parent;
            // The ids passed on the way up. With 1 under 2 and 2 under 1, the walk from 1 collects
            // {1, 2}, returns to 1 and reports it; the walk from 2 collects the same ids, finds
            // them in inReportedLoop_ and stays silent.
            std::vector<int64_t> chain{entry.id};
            // An object that hangs below a loop without being in it never meets its own id, so the
            // step limit ends its walk without a message.
            for (std::size_t steps = 0; at != 0 && steps <= entries_.size(); ++steps) {
                if (at == entry.id) {
                    bool reported = false;
                    for (int64_t id : chain) reported = reported || inReportedLoop_.count(id);
                    if (!reported)
                        report_.Error(*entry.node->Find("parent"), PathOf(entry) + ".parent",
                                      fmt::format("object {} is its own ancestor", entry.id));
                    inReportedLoop_.insert(chain.begin(), chain.end());
                    break;
                }
                chain.push_back(at);
                auto it = byId_.find(at);
                // An ancestor's parent is missing. That is reported when the ancestor's own entry
                // is checked, not here.
                if (it == byId_.end()) break;
                at = entries_[it->second].parent;
            }
        }
    }

    // Three rounds: create all objects, link parents, then set transforms and add components. A
    // child may stand before its parent in the file, so linking has to wait until each entry has
    // its object. Errors do not stop the rounds; Build looks at the count afterwards.
    void CreateObjects() {
        World& world = World::Current();
        for (ObjectEntry& entry : entries_) {
            if (!entry.prefab.empty()) {
                ContentErrors prefabErrors;
                // Asked before LoadPrefab, because a prefab that contains itself would otherwise
                // start loading again while its first load is still running.
                const bool inItself = assets_ && assets_->IsLoadingPrefab(entry.prefab);
                GameObject* prefab = assets_ && !inItself ? assets_->LoadPrefab(entry.prefab, prefabErrors) : nullptr;
                errors_.insert(errors_.end(), prefabErrors.begin(), prefabErrors.end());
                if (inItself) {
                    report_.Error(*entry.node->Find("prefab"), PathOf(entry) + ".prefab",
                                  "prefab '" + entry.prefab + "' contains itself");
                    entry.object = world.CreateSuspendedGameObject(entry.name, &scene_);
                } else if (!prefab) {
                    report_.Error(*entry.node->Find("prefab"), PathOf(entry) + ".prefab",
                                  "cannot load prefab '" + entry.prefab + "'");
                    entry.object = world.CreateSuspendedGameObject(entry.name, &scene_);  // keeps the ids whole
                } else {
                    entry.object = detail::CloneSuspended(*prefab, scene_, entry.hasName ? entry.name : prefab->name());
                }
            } else {
                entry.object = world.CreateSuspendedGameObject(entry.name, &scene_);
            }
            // Recorded at once, so that Discard can reach the object whatever fails after this.
            created_.push_back(Ref<GameObject>(entry.object));
            // A prefab instance changes its tag, layer and active state only where the file spells
            // them out. Applied without this test, the entry's defaults would overwrite the
            // prefab's values, for example turning its tag into "Untagged".
            if (entry.node->Find("tag") || entry.prefab.empty()) entry.object->tag(entry.tag);
            if (entry.node->Find("layer") || entry.prefab.empty()) entry.object->layer(entry.layer);
            if (entry.node->Find("active") || entry.prefab.empty()) entry.object->SetActive(entry.active);
        }
        for (ObjectEntry& entry : entries_)
            if (entry.parent != 0)
                entry.object->transform()->SetParent(entries_[byId_[entry.parent]].object->transform(), false);
        for (ObjectEntry& entry : entries_) {
            ApplyTransform(entry);
            for (ComponentEntry& component : entry.components) {
                Component* added = TypeRegistry::Global().AddComponent(*entry.object, *component.type);
                // The pointer leads into entries_, which must not grow or be reordered from here
                // on. It does not: ReadEntry, the one place that adds to it, has finished.
                componentsCreated_.push_back({added, &component});
                // `true` needs no action, so it is accepted on components of any type. Only
                // `false` requires a Behaviour, the class that has the switch.
                if (!component.enabled) {
                    if (auto* behaviour = dynamic_cast<Behaviour*>(added))
                        behaviour->enabled(false);
                    else
                        report_.Error(*component.node, PathOf(component) + ".enabled",
                                      "'" + component.type->name + "' cannot be disabled");
                }
            }
        }
    }

    // Each part is optional, and an absent or unreadable one leaves the value the object already
    // has, which for a prefab instance is the prefab's. The numbers are local to the parent.
    // ReadFloats is asked for exactly three, so rotation is given as Euler angles, not as a
    // quaternion.
    void ApplyTransform(ObjectEntry& entry) {
        if (!entry.transform) return;
        Transform* t = entry.object->transform();
        const LazyPath objects("objects");
        const LazyPath object(objects, entry.index);
        const LazyPath path(object, "transform");
        float v[3];
        if (const JsonValue* p = entry.transform->Find("position");
            p && report_.ReadFloats(*p, LazyPath(path, "position"), v, 3, 3))
            t->localPosition(Vector3(v[0], v[1], v[2]));
        if (const JsonValue* r = entry.transform->Find("rotation");
            r && report_.ReadFloats(*r, LazyPath(path, "rotation"), v, 3, 3))
            t->localRotation(Quaternion::Euler(v[0], v[1], v[2]));
        if (const JsonValue* s = entry.transform->Find("scale");
            s && report_.ReadFloats(*s, LazyPath(path, "scale"), v, 3, 3))
            t->localScale(Vector3(v[0], v[1], v[2]));
    }

    // Fills the components through their types' reflect functions. It runs when all objects and
    // components exist, so a handle met on the way, which FieldReader passes to Resolve, can point
    // forwards as well as backwards in the file.
    void ReadFields() {
        for (auto& created : componentsCreated_) {
            Component* component = created.first;
            const ComponentEntry* entry = created.second;
            if (!entry->fields) continue;
            const TypeInfo* type = entry->type;
            const LazyPath objects("objects");
            const LazyPath object(objects, entry->object);
            const LazyPath components(object, "components");
            const LazyPath item(components, entry->index);
            report_.ReadObject(*entry->fields, LazyPath(item, "fields"),
                               [&](Reflector& r) { type->reflect(*component, r); });
        }
    }

    // Every editor-wired call must name a method its target has, with an argument that one of
    // the method's overloads takes.
    void CheckCalls() {
        // A second walk over the same components, after the field pass: a call's target may be
        // given anywhere in the file, and its method can be tested only once the target is
        // resolved. Components without "fields" are skipped, as the file wires nothing in them.
        for (auto& created : componentsCreated_) {
            Component* component = created.first;
            const ComponentEntry* entry = created.second;
            if (!entry->fields) continue;
            CallChecker checker(
                *entry->fields, [&](const JsonValue* node, const std::string& path, const std::string& message) {
                    // A call the file does not spell out has no node of its own, so its error
                    // takes the position of the component's "fields".
                    report_.Error(node ? *node : *entry->fields, PathOf(*entry) + ".fields." + path, message);
                });
            entry->type->reflect(*component, checker);
        }
    }

    // Turns a handle into the object it stands for, or returns nullptr with `error` set. Errors
    // inside a loaded asset or prefab go straight to errors_, apart from the message about the
    // handle itself.
    Object* Resolve(const JsonValue& handle, std::string& error) {
        const JsonValue* object = handle.Find("object");
        const JsonValue* asset = handle.Find("asset");
        const JsonValue* prefab = handle.Find("prefab");
        const JsonValue* component = handle.Find("component");
        // Counts the known members and compares with the total, which also catches unknown ones.
        // {"object": 5, "component": "Camera"} has one kind and expects 2 members, so it passes;
        // {"object": 5, "x": 1} expects 1 but has 2 and is refused.
        const int kinds = (object != nullptr) + (asset != nullptr) + (prefab != nullptr);
        const std::size_t expectedMembers = static_cast<std::size_t>(kinds) + (component != nullptr);
        if (kinds != 1 || handle.members.size() != expectedMembers || (component && !object)) {
            error =
                "expected a handle: {\"object\": id} (with an optional \"component\"), {\"asset\": path} or "
                "{\"prefab\": path}";
            return nullptr;
        }
        if (object) {
            int32_t id = 0;
            if (std::string readError; !ReadJsonInteger(*object, id, readError)) {
                error = "the object of a handle is an id: " + readError;
                return nullptr;
            }
            auto it = byId_.find(id);
            if (it == byId_.end() || !entries_[it->second].object) {
                error = fmt::format("no object with id {} in this file", id);
                return nullptr;
            }
            GameObject* target = entries_[it->second].object;
            if (!component) return target;
            if (component->type != JsonValue::Type::String) {
                error = "the component of a handle is a type name";
                return nullptr;
            }
            // The first component with exactly this type name wins. A base class name does not
            // match, and a second component of the same type cannot be reached by a handle.
            for (std::size_t i = 0; i < target->ComponentCount(); ++i)
                if (ComponentTypeName(*target->ComponentAt(i)) == component->text) return target->ComponentAt(i);
            error = fmt::format("object {} has no {} component", id, component->text);
            return nullptr;
        }
        const JsonValue* pathNode = asset ? asset : prefab;
        if (pathNode->type != JsonValue::Type::String) {
            error = "an asset or prefab is named by its path (a string)";
            return nullptr;
        }
        if (!assets_) {
            error = "no asset folder to load '" + pathNode->text + "' from";
            return nullptr;
        }
        // An asset goes through its own loader and ends here; the path, existence and nesting
        // tests below concern prefabs.
        if (asset) return assets_->LoadAssetOrFile(pathNode->text, errors_, error);
        if (!AssetDatabase::IsSafeContentPath(pathNode->text)) {
            error = "'" + pathNode->text + "' is not a path inside the assets folder";
            return nullptr;
        }
        std::error_code code;
        // Tested first so that a missing file gets a message of its own. The overload with `code`
        // does not throw; a failed query counts as not found.
        if (!std::filesystem::exists(assets_->FileOf(pathNode->text, AssetDatabase::kPrefabExtension), code)) {
            error = fmt::format("no prefab '{}' in the assets folder", pathNode->text);
            return nullptr;
        }
        // Loading it now would start the same prefab again from within itself.
        if (assets_->IsLoadingPrefab(pathNode->text)) {
            error = fmt::format("prefab '{}' contains itself", pathNode->text);
            return nullptr;
        }
        GameObject* found = assets_->LoadPrefab(pathNode->text, errors_);
        if (!found) error = fmt::format("cannot load prefab '{}'", pathNode->text);
        return found;
    }

    // Destroys the objects that have no parent and leaves the others to go with their root. This
    // also fits a failure before or after linking, since the parent is asked of the object and not
    // of the entry. The Ref is tested because an object may be gone by the time its turn comes.
    void Discard() {
        for (const Ref<GameObject>& object : created_)
            if (GameObject* live = object.Get(); live && !live->transform()->parent()) Object::DestroyImmediate(live);
    }

    const std::string& file_;
    Scene& scene_;
    AssetDatabase* assets_;
    ContentErrors& errors_;
    FieldReader report_;
    std::vector<ObjectEntry> entries_;
    // From id to place in entries_, filled by ReadEntry. It holds places rather than pointers
    // because entries_ is still being filled at that time.
    std::unordered_map<int64_t, std::size_t> byId_;
    // Ids met on walks that closed a loop, kept across entries by CheckParents.
    std::unordered_set<int64_t> inReportedLoop_;
    std::vector<Ref<GameObject>> created_;
    std::vector<std::pair<Component*, ComponentEntry*>> componentsCreated_;
};

}  // namespace

// Stops at the first fault, as the later tests rely on the earlier ones: the top level must be an
// object before members can be looked up. "$schema" is optional and its text is not used here.
// Errors are pushed directly, since no FieldReader is needed yet.
bool CheckContentHeader(const JsonValue& document, const std::string& file, ContentErrors& errors) {
    if (document.type != JsonValue::Type::Object) {
        errors.push_back({file, document.line, document.column,
                          std::string("expected an object at the top level, found ") + JsonTypeName(document.type)});
        return false;
    }
    const JsonValue* format = document.Find("format");
    if (!format) {
        errors.push_back({file, document.line, document.column, "missing member 'format'"});
        return false;
    }
    // The integer must equal kContentFormat exactly; neither older nor newer numbers are accepted.
    // A value of another type is reported by its type name instead of a number.
    if (format->type != JsonValue::Type::Integer || format->integer != kContentFormat) {
        errors.push_back({file, format->line, format->column,
                          fmt::format("format: expected version {}, found {}", kContentFormat,
                                      format->type == JsonValue::Type::Integer ? std::to_string(format->integer)
                                                                               : JsonTypeName(format->type))});
        return false;
    }
    if (const JsonValue* schema = document.Find("$schema"); schema && schema->type != JsonValue::Type::String) {
        errors.push_back({file, schema->line, schema->column, "$schema: expected a string"});
        return false;
    }
    return true;
}

// For a document that is already parsed. It must stay alive during the call, because the builder
// keeps pointers into it; `loaded` receives none of them.
bool LoadContent(const JsonValue& document, const std::string& file, Scene& scene, AssetDatabase* assets,
                 LoadedContent& loaded, ContentErrors& errors) {
    ContentBuilder builder(file, scene, assets, errors);
    return builder.Build(document, loaded);
}

// Parses, loads and, with `resume`, wakes the result. With `resume` false the objects stay
// suspended and the caller has to pass each root to World::Resume. A text that does not parse
// yields one error and creates nothing.
bool LoadContentText(std::string_view text, const std::string& file, Scene& scene, AssetDatabase* assets, bool resume,
                     LoadedContent& loaded, ContentErrors& errors) {
    JsonParseError parseError;
    std::optional<JsonValue> document = ParseJson(text, parseError);
    if (!document) {
        errors.push_back({file, parseError.line, parseError.column, parseError.message});
        return false;
    }
    if (!LoadContent(*document, file, scene, assets, loaded, errors)) return false;
    // Waking comes last, so Awake and OnEnable run when fields, handles and calls of the whole
    // document are in place, and no object wakes from a load that failed.
    if (resume)
        for (GameObject* root : loaded.roots) World::Current().Resume(root);
    return true;
}

}  // namespace engine
