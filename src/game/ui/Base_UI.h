#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

// The base of every screen and overlay. A screen is a scene object that is shown by activating it
// and hidden by deactivating it; screens are built once with their scene and never created at
// run time. The rules:
//   Open_UI()   activates the object; OnReadyOpenUI runs exactly once for each call: at once
//               when the screen has had its first frame, otherwise on that first frame (after
//               the screen's awake), so an override may rely on its links being in place.
//   first frame (start): isStart = true; OnReadyOpenUI if this opening has not had it; then
//               OnThemeChange, once in the screen's life.
//   Close_UI()  Perpare_Before_Close_UI, then deactivates the object (also when already hidden).
//   _Btn_Close_OnClick  the click sound (when a sound controller exists), then Close_UI().
// A screen active when its scene is built runs OnReadyOpenUI on its first frame without any
// Open_UI call. Opening an open screen runs OnReadyOpenUI again (its opening animation restarts).
//
// The overloads with arguments are empty here; a screen that takes an argument overrides the one
// it needs, keeps the argument and then calls the plain Open_UI(). A class that overrides one of
// them adds `using Base_UI::Open_UI;` so that the plain one stays visible.
//
// Open_UI and Close_UI write the "screen" trace event with the object's name.
class Base_UI : public engine::Component {
public:
    // True once the screen's first-frame step has run.
    bool isStart = false;

    void Open_UI();
    void Close_UI();
    // Runs the opening step now if this opening has not had it yet.
    void OnReadyStart();
    // Shown: the screen's own object is active.
    bool Is_Open() const;

    virtual void Open_UI(std::function<void()> /*actionClose*/) {}
    virtual void Open_UI(int /*value_Int*/) {}
    virtual void Open_UI(int /*value_Int*/, float /*time*/) {}
    // The close button's handler.
    virtual void _Btn_Close_OnClick();

protected:
    virtual void OnThemeChange() {}
    // Where a screen fills itself and starts its opening animation.
    virtual void OnReadyOpenUI() {}
    // Runs just before the screen is hidden by Close_UI.
    virtual void Perpare_Before_Close_UI() {}
    // The first-frame step; an override calls the base first.
    void start() override;

private:
    void Ready();
    // True from the moment OnReadyOpenUI has run for the current opening until the next Open_UI.
    bool isUIOpening = false;
};
