#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// The scene's one owner of which full-screen window shows. Other components only write the
// wanted type into _CurrentWindow; the manager switches the window objects in its next frame.
class WindowManager : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(WindowTypeEnum, None = 0, GameWindow = 1, GameOverWindow = 2, LevelFinish = 3,
                        CutsceneWindow = 4);

    struct WindowDataClass {
        WindowTypeEnum _Type = WindowTypeEnum::None;
        // Activated and deactivated as a whole.
        engine::Ref<engine::GameObject> _WindowObject;

        void Reflect(engine::Reflector& r);
    };

    // The first live manager; later ones stay passive but still switch their own lists.
    static inline engine::Ref<WindowManager> _Instance;

    std::vector<WindowDataClass> _List;
    WindowTypeEnum _CurrentWindow = WindowTypeEnum::GameWindow;
    // The window last applied; None until the first switch.
    WindowTypeEnum _deltaWindow = WindowTypeEnum::None;

    void Awake() override;
    void Update() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    void Refresh();
};

}  // namespace QuorvelGameKit
