/*
 * Picks the overload that suits an argument best. A value is first classified by Of, which keeps a
 * pointer to a live object; MatchArgument then grades one method against it, and ResolveOverload
 * keeps the best grade. Live objects are judged by the method's own class tests, while declared
 * types and empty handles are judged by kind alone. Both enumerations are compared by order, so
 * moving their entries changes results.
 */
#include "engine/reflection/ArgumentType.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Goes from the specific to the general: Transform is asked before Component, so a transform that
// is also a component keeps its own kind. What matches none of the three counts as an asset.
ArgumentKind KindOfObject(Object& object) {
    if (dynamic_cast<GameObject*>(&object)) return ArgumentKind::GameObject;
    if (dynamic_cast<Transform*>(&object)) return ArgumentKind::Transform;
    if (dynamic_cast<Component*>(&object)) return ArgumentKind::Component;
    return ArgumentKind::Asset;
}

bool InScene(ArgumentKind kind) {
    return kind == ArgumentKind::GameObject || kind == ArgumentKind::Transform || kind == ArgumentKind::Component;
}

// A declared class, or an object with no value to look at: the kinds decide, and a class matches
// exactly only when it is the parameter's own.
ArgumentMatch MatchDeclaredObject(const MethodInfo& method, const ArgumentType& argument) {
    const ArgumentKind kind = argument.kind;
    // Nothing here contradicts an object parameter, but nothing confirms it either, so it is never
    // Exact. A call with no argument thus still prefers a parameterless overload, which does rank
    // Exact.
    if (kind == ArgumentKind::None || kind == ArgumentKind::Empty || kind == ArgumentKind::AnyObject)
        return ArgumentMatch::Converted;
    switch (method.parameter) {
        case ParameterKind::GameObject:
            if (kind == ArgumentKind::GameObject) return ArgumentMatch::Exact;
            return InScene(kind) ? ArgumentMatch::Converted : ArgumentMatch::None;
        case ParameterKind::Transform:
            if (kind == ArgumentKind::Transform) return ArgumentMatch::Exact;
            return InScene(kind) ? ArgumentMatch::Converted : ArgumentMatch::None;
        case ParameterKind::Component:
            // Compares class identity, so a declared subclass of the parameter's class is only
            // Converted. A live object of that subclass ranks Exact in MatchArgument, where it can
            // be tested.
            if (kind == ArgumentKind::Component && argument.objectClass == method.parameterClass)
                return ArgumentMatch::Exact;
            return InScene(kind) ? ArgumentMatch::Converted : ArgumentMatch::None;
        case ParameterKind::Asset:
            if (kind != ArgumentKind::Asset) return ArgumentMatch::None;
            // Two differing class ids cannot show whether one derives from the other, so any other
            // asset class is let through as Converted.
            return argument.objectClass == method.parameterClass ? ArgumentMatch::Exact : ArgumentMatch::Converted;
        default:
            return ArgumentMatch::None;
    }
}

}  // namespace

ArgumentType ArgumentType::Of(const Variant& value, const ArgumentType* declared) {
    ArgumentType type;
    switch (value.kind()) {
        case Variant::Kind::None:
            break;
        case Variant::Kind::Int:
            type.kind = ArgumentKind::Int;
            break;
        case Variant::Kind::Float:
            type.kind = ArgumentKind::Float;
            break;
        case Variant::Kind::String:
            type.kind = ArgumentKind::String;
            break;
        case Variant::Kind::Bool:
            type.kind = ArgumentKind::Bool;
            break;
        case Variant::Kind::Object:
            if (Object* object = value.AsObject()) {
                type.kind = KindOfObject(*object);
                // Takes the object's runtime class, not the type of the handle it came from.
                type.objectClass = std::type_index(typeid(*object));
                type.object = object;
            } else if (declared && declared->IsObject()) {
                // Copies the whole declared type, class name included. A declared type that is not
                // an object kind is passed over and the handle counts as Empty.
                type = *declared;
            } else {
                type.kind = ArgumentKind::Empty;
            }
            break;
    }
    return type;
}

ArgumentMatch MatchArgument(const MethodInfo& method, const ArgumentType& argument) {
    const ArgumentKind kind = argument.kind;
    switch (method.parameter) {
        case ParameterKind::None:
            return kind == ArgumentKind::None ? ArgumentMatch::Exact : ArgumentMatch::Dropped;
        case ParameterKind::Int:
            return kind == ArgumentKind::Int ? ArgumentMatch::Exact : ArgumentMatch::None;
        case ParameterKind::Float:
            if (kind == ArgumentKind::Float) return ArgumentMatch::Exact;
            return kind == ArgumentKind::Int ? ArgumentMatch::Converted : ArgumentMatch::None;
        case ParameterKind::String:
            return kind == ArgumentKind::String ? ArgumentMatch::Exact : ArgumentMatch::None;
        case ParameterKind::Bool:
            return kind == ArgumentKind::Bool ? ArgumentMatch::Exact : ArgumentMatch::None;
        case ParameterKind::GameObject:
        case ParameterKind::Transform:
        case ParameterKind::Component:
        case ParameterKind::Asset:
            // A missing argument may still go to an object parameter; numbers, strings and bools
            // may not.
            if (kind != ArgumentKind::None && !argument.IsObject()) return ArgumentMatch::None;
            // Without a live object, or without both tests on the method, only the kinds can
            // decide.
            if (!argument.object || !method.isParameterClass || !method.takesObject)
                return MatchDeclaredObject(method, argument);
            if (method.isParameterClass(*argument.object)) return ArgumentMatch::Exact;
            // A scene object given to a component parameter is Converted if it has such a
            // component, and None if not.
            return method.takesObject(*argument.object) ? ArgumentMatch::Converted : ArgumentMatch::None;
    }
    return ArgumentMatch::None;
}

const MethodInfo* ResolveOverload(std::span<const MethodInfo> overloads, const ArgumentType& argument,
                                  ArgumentMatch* match) {
    const MethodInfo* best = nullptr;
    ArgumentMatch bestMatch = ArgumentMatch::None;
    for (const MethodInfo& method : overloads) {
        const ArgumentMatch candidate = MatchArgument(method, argument);
        // The strict comparison leaves ties to the earlier overload, and the null test accepts the
        // first one even at None, so a non-empty list always yields a method. For an int against
        // float, parameterless and int overloads, the float one leads as Converted, Dropped does
        // not beat it, and the int one wins as Exact.
        if (!best || candidate < bestMatch) {
            best = &method;
            bestMatch = candidate;
        }
        if (bestMatch == ArgumentMatch::Exact) break;
    }
    if (match) *match = bestMatch;
    return best;
}

}  // namespace engine
