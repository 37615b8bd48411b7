#pragma once
#include <string>

#include "engine/runtime/Subsystem.h"

namespace engine {

// What the platform reports about the installed game: its application identifier (appended to
// every stored key and sent with analytics) and the build's version. Defaults come from the build
// settings; a test or a differently packaged build may set another identifier.
class AppInfo : public Subsystem {
public:
    AppInfo();
    explicit AppInfo(std::string application_id);

    // The running engine's AppInfo, added with the build's defaults when the engine has none.
    static AppInfo& current();

    const std::string& application_id() const { return application_id_; }
    void set_application_id(std::string id) { application_id_ = std::move(id); }
    // major * 10000 + minor * 100 + patch of the project version.
    int version_code() const { return version_code_; }
    const std::string& version_name() const { return version_name_; }

private:
    std::string application_id_;
    int version_code_;
    std::string version_name_;
};

}  // namespace engine
