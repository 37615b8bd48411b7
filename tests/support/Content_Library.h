#pragma once
// The game's templates under content/, parsed once per test program and shared by its cases
// (give it to each case's engine with engine.set_templates(test_content::Library())).
#include <memory>

#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"

namespace test_content {

inline std::shared_ptr<engine::TemplateLibrary> Library() {
    static const std::shared_ptr<engine::TemplateLibrary> library = Content_Registration::Make_Library(OR_CONTENT_DIR);
    return library;
}

}  // namespace test_content
