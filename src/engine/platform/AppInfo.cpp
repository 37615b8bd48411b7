/*
 * Fills in the game's identity from build constants; a caller can supply another identifier, but
 * the version still comes from the build.
 */
#include "engine/platform/AppInfo.h"

#include "engine/platform/BuildInfo.h"
#include "engine/runtime/Engine.h"

namespace engine {

AppInfo::AppInfo() : AppInfo(build_info::kApplicationId) {}

AppInfo::AppInfo(std::string application_id)
    : application_id_(std::move(application_id)),
      version_code_(build_info::kVersionCode),
      version_name_(build_info::kVersionName) {}

AppInfo& AppInfo::current() { return Engine::current().service<AppInfo>("AppInfo"); }

}  // namespace engine
