#include "game/content/World_Loader.h"

#include <filesystem>
#include <ostream>

#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Design_Rules.h"
#include "game/content/Template_Validator.h"

namespace {

// Names carry no extension: "worlds/world_1" becomes worlds/world_1.json under the content
// directory.
std::string file_of(const std::string& content_dir, const std::string& name) {
    return (std::filesystem::path(content_dir) / (name + ".json")).string();
}

std::vector<std::string> default_names() {
    return {"worlds/world_1", "worlds/world_2", "worlds/world_3", "worlds/world_4"};
}

// World names from the world list, or the default four when the list is missing or broken.
std::vector<std::string> world_names(const std::string& content_dir, engine::TemplateLibrary& library, std::ostream& err) {
    const std::string file = file_of(content_dir, World_Loader::kWorldList);
    std::error_code ec;
    // The error_code form makes an unreadable path count as missing instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        err << file << ":0: (file): world list not found; playing world_1 to world_4\n";
        return default_names();
    }
    auto list = Template_Validator::Check_File(file, &library);
    // Only the root object is searched, so a Map_Manager on a child does not count.
    const engine::TemplateComponent* mm = list->nodes().empty() ? nullptr : list->nodes().front().component("Map_Manager");
    // Added only to a list that is otherwise sound, so a load failure is not followed by a
    // misleading second message. The added problem makes ok() false, which guarantees mm is set
    // once the next check has passed.
    if (list->ok() && !mm) list->add_problem(0, "Map_Manager", "the world list needs a Map_Manager on its root object");
    if (!list->ok()) {
        for (const auto& p : list->problems()) err << p.format() << '\n';
        err << file << ":0: (file): world list refused; playing world_1 to world_4\n";
        return default_names();
    }
    std::vector<std::string> names;
    // A list without this field gives no names, and Load then finds no sound world and returns
    // nothing.
    if (const auto* f = mm->field("m_All_Prefap_Maps"))
        for (const auto& item : f->value.items) names.push_back(item.s);
    return names;
}

// A world checked against the design rules. The library parses each file once (the world list's
// level-count rule has parsed the worlds by now); the rules write their findings into a copy.
std::shared_ptr<engine::JsonTemplate> checked_world(engine::TemplateLibrary& library, const std::string& name,
                                                    const std::string& file) {
    auto parsed = library.load(name);
    if (!parsed) return Template_Validator::Check_File(file, &library);  // says why it cannot be read
    // The parsed template is shared through the library, so findings written to it would show up
    // for its other users.
    auto t = std::make_shared<engine::JsonTemplate>(*parsed);
    Design_Rules::Check(*t, &library);
    return t;
}

}  // namespace

std::optional<World_Loader::World_Set> World_Loader::Load(engine::TemplateLibrary& library, std::ostream& err) {
    const std::string& content_dir = library.root_dir();
    const std::vector<std::string> names = world_names(content_dir, library, err);

    // Refused worlds stay null here, which is how the second pass recognises them.
    std::vector<std::shared_ptr<engine::JsonTemplate>> loaded(names.size());
    int first_sound = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = file_of(content_dir, names[i]);
        auto t = checked_world(library, names[i], file);
        // Each test runs only while the template is still sound, so one that is not a world gets
        // this problem and not the checkpoint one as well.
        if (t->ok() && !Design_Rules::Is_World(*t)) t->add_problem(0, "Map_Controller", "not a world template");
        // Below 1 covers both an empty checkpoint manager and the -1 returned when there is none.
        if (t->ok() && Design_Rules::Count_Check_Points(*t) < 1)
            t->add_problem(0, "Check_Point_Manager", "a world needs at least one checkpoint");
        if (!t->ok()) {
            for (const auto& p : t->problems()) err << p.format() << '\n';
            continue;
        }
        loaded[i] = t;
        if (first_sound < 0) first_sound = static_cast<int>(i);
    }
    if (first_sound < 0) {
        err << "obstacle-rush: no sound world template in " << content_dir << "; cannot start\n";
        return std::nullopt;
    }
    World_Set set;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // If slot 0 is refused and slot 1 is the first sound one, slot 0 gets the template, level
        // count and name of slot 1. The message numbers worlds from 1.
        std::size_t use = loaded[i] ? i : static_cast<std::size_t>(first_sound);
        if (!loaded[i])
            err << file_of(content_dir, names[i]) << ":0: (file): world " << i + 1 << " refused; it plays "
                << names[use] << " instead\n";
        set.worlds.push_back(loaded[use]);
        set.max_levels.push_back(Design_Rules::Count_Check_Points(*loaded[use]));
        set.names.push_back(names[use]);
    }
    return set;
}
