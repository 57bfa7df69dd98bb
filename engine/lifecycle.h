#pragma once
// The component lifecycle: what happens when objects enter or leave the active hierarchy and
// when they are destroyed. Used by GameObject, Component and the scene manager only.

namespace sw {

class Component;
class GameObject;

class Lifecycle {
public:
    // Brings `object` and its active descendants into the active hierarchy if they now belong
    // there: onCreated (first time) and onEnabled per component, parent before children.
    static void activate(GameObject& object);
    // Takes `object` and its descendants out: onDisabled per live component, sequences stopped.
    static void deactivate(GameObject& object);

    static void enable(Component& component);
    static void disable(Component& component);

    // onDestroyed for every created component of the tree (the tree is already inactive).
    static void notifyDestroyed(GameObject& object);
    static void notifyDestroyed(Component& component);
    // onApplicationQuit for every created, not destroyed component of the tree.
    static void notifyQuit(GameObject& object);

    static bool belongsActive(const GameObject& object);
};

} // namespace sw
