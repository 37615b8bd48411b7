/*
 * Populates a scene with four single-component objects, filling them from files under one content
 * folder and from the parsed command line.
 */
#include "app/FoundationObjects.h"

#include <memory>

#include "engine/scene/Scene.h"
#include "game/foundation/Bool_Global_Variable.h"
#include "game/foundation/Catalogue_Loader.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Map_Data_Global_Manager.h"
#include "game/foundation/RootManager.h"

namespace app {

// For callers with no content folder of their own; GameApp::setup passes the one it found.
void add_foundation_objects(engine::Scene& scene, const AppOptions& options) {
    add_foundation_objects(scene, options, OR_CONTENT_DIR);
}

void add_foundation_objects(engine::Scene& scene, const AppOptions& options, const std::string& content_dir) {
    // Lives until the function returns, so fields assigned after add_component are still set
    // before the components wake.
    engine::Scene::BuildScope scope(scene);

    auto& root = scene.create("RootManager").add_component<RootManager>();
    // Must come before the overrides below: a switch that is false in the file ends true when its
    // option is given, and one that is true stays true without it.
    root.Load_Settings(content_dir + "/settings/root.json");
    // The command line can only switch these on.
    if (options.ad_free) root.m_Is_Build_V001 = true;
    if (options.full_coin) root.is_Full_Coin = true;
    if (options.gizmos) root.m_Is_Draw_Gizmos = true;
    if (options.no_log) root.DisEnableLog = true;

    auto& saved = scene.create("DataSaved").add_component<DataSaved>();
    saved.m_Live_Data_Coin_Change = std::make_shared<Bool_Global_Variable>();
    saved.m_Live_Data_Gem_Change = std::make_shared<Bool_Global_Variable>();
    saved.m_Live_Data_Energy_Change = std::make_shared<Bool_Global_Variable>();

    auto& data = scene.create("Data_Manager").add_component<Data_Manager>();
    Catalogue_Loader::Load(data, content_dir + "/catalogues");

    scene.create("Map_Data_Global_Manager").add_component<Map_Data_Global_Manager>();
}

}  // namespace app
