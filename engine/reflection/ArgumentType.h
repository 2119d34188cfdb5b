#pragma once

// Overload resolution for calls by method name.
//
// A type may offer several callable methods under one name that differ in their parameter (one
// taking a scene object, one a data asset, say). A call names only the method, so the argument
// picks the overload. `ArgumentType` is what the resolver knows of that argument: made from a
// value (a constant of a scene file, the value an event is raised with, a message's argument), or
// from a declared type (an event's argument, when a file is checked before anything is raised).
//
// Each overload's parameter is matched against the argument and ranked:
//   exact      the argument is what the parameter takes (an int for an int, a component of the
//              parameter's class, an asset of the parameter's class, no argument for none);
//   converted  it becomes what the parameter takes: an int widens to a float; a scene object, its
//              transform and its components stand for one another (a component parameter gets the
//              object's first component of its class); an empty handle or a missing argument
//              gives an object parameter nothing;
//   dropped    the method takes no parameter and the argument is ignored;
//   none       it cannot be passed (a string to a float, an asset to a scene object, a scene object
//              without the component the parameter wants).
// The best rank wins; among overloads of equal rank, the one registered first. A declared type
// carries no value, so for it a scene object converts to any component class (the value is
// looked at when it arrives), and classes match exactly only when they are the same class.
//
// Nothing here allocates; values and declared types are described by pointers to what their
// owners keep.

#include <cstddef>
#include <span>
#include <string>
#include <typeindex>

#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/Variant.h"

namespace engine {

enum class ArgumentKind { None, Int, Float, String, Bool, Empty, GameObject, Transform, Component, Asset, AnyObject };

struct ArgumentType {
    // None: no argument at all; Empty: an empty (or dead) handle; AnyObject: a declared
    // `Object` that may be anything.
    ArgumentKind kind = ArgumentKind::None;
    std::type_index objectClass = typeid(void);  // Component, Asset: the class
    Object* object = nullptr;                    // the value, when the argument is a live object
    const std::string* className = nullptr;      // a declared class's name, for messages

    // What a value is; an empty handle takes the declared type when one is given (an event of
    // scene objects raised with none still calls the scene-object overload).
    static ArgumentType Of(const Variant& value, const ArgumentType* declared = nullptr);

    bool IsObject() const { return kind >= ArgumentKind::Empty; }
};

enum class ArgumentMatch { Exact, Converted, Dropped, None };

ArgumentMatch MatchArgument(const MethodInfo& method, const ArgumentType& argument);

// The overload that takes `argument` best, or nullptr for an empty list; `match` (when given)
// says how well. When no overload takes the argument the answer is the first overload with
// ArgumentMatch::None: a call by name at run time still reaches it, with the argument converted
// as far as it goes (0, "", false or nothing), while a file check refuses it.
const MethodInfo* ResolveOverload(std::span<const MethodInfo> overloads, const ArgumentType& argument,
                                  ArgumentMatch* match = nullptr);

}  // namespace engine
