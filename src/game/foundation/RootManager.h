#pragma once
#include <string>

#include "game/foundation/SingletonAllScene.h"

// The first object of the game, alive for the whole run: switches the log, records the version,
// fixes the frame rate, carries the build switches and opens the game's store page for rating.
// The switches and the store page address come from content/settings/root.json (Load_Settings),
// with command-line overrides applied by the app before the object wakes.
class RootManager : public SingletonAllScene<RootManager> {
public:
    std::string VERSION = "1";
    bool DisEnableLog = false;
    bool m_Is_Build_V001 = false;  // ad-free build
    bool is_Full_Coin = false;     // coins set to 10000 on every start
    bool m_Is_Draw_Gizmos = false; // debug markers on waypoints and spawn points (Draw_Gizmos)
    bool m_Is_Loading_Start_Game = false;
    // The rating link is this address followed by the application identifier.
    std::string m_Store_Page_Address;

    void InitAwake() override;

    // The ad-free build test: the root object exists and m_Is_Build_V001 is set.
    static bool Is_Ad_Free_Build();

    void OpenLinkRate();
    void Set_Is_Loading_Start_Game(bool is_Loading) { m_Is_Loading_Start_Game = is_Loading; }
    bool Get_Is_Loading_Start_Game() const { return m_Is_Loading_Start_Game; }

    // Reads the switches and the address from a settings file. A missing file, broken JSON or a
    // field of the wrong type is logged and leaves that value as it was. False on any problem.
    bool Load_Settings(const std::string& file);

protected:
    void start() override;
};
