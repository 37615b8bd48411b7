/*
 * Gives the design rules one view of a component: finding its fields, reading them with fallbacks
 * and reporting against them. The needs_ helpers first ask reported, then read the value, then add
 * a problem through report, which supplies the label and line. Nothing is stored here, so the
 * template's problem list is the only shared state.
 */
#include "game/content/Rule_Site.h"

#include <cstdio>

// The sites hold references into the template, so it must outlive them and its nodes must stay in
// place.
std::vector<Rule_Site> Rule_Site::All_Of(engine::JsonTemplate& t, std::string_view type) {
    std::vector<Rule_Site> out;
    const auto& nodes = t.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& comp : nodes[i].components)
            if (comp.type == type) out.push_back({t, static_cast<int>(i), comp});
    return out;
}

int Rule_Site::line(std::string_view name) const {
    const auto* f = field(name);
    return f ? f->line : c.line;
}

std::string Rule_Site::label(std::string_view name) const { return c.type + "." + std::string(name); }

bool Rule_Site::reported(std::string_view name) const {
    const std::string l = label(name);
    // Both the object path and the start of the field name must match. The prefix test lets a
    // problem on one list entry count for the whole field, and a problem added by an earlier rule
    // silences later ones too.
    for (const auto& p : t.problems())
        if (p.path == path() && p.field.rfind(l, 0) == 0) return true;
    return false;
}

void Rule_Site::report(std::string_view name, const std::string& message) const { t.add_problem(node, label(name), message, line(name)); }

void Rule_Site::needs_link(std::string_view name, const char* why) const {
    if (reported(name)) return;
    const auto* f = field(name);
    // A template link counts as set when its text is not empty, other links when they resolved to
    // a node index of 0 or more.
    const bool set = f && (f->value.kind == engine::FieldKind::TemplateLink ? !f->value.s.empty() : f->value.target >= 0);
    if (!set) report(name, std::string("must be set: ") + why);
}

void Rule_Site::needs_positive(std::string_view name, float fallback, const char* why) const {
    if (reported(name)) return;
    // Written as a negated test so that NaN, which compares false with everything, is refused too.
    if (!(number(name, fallback) > 0.0f)) report(name, "must be above 0 (" + std::string(why) + ")");
}

void Rule_Site::needs_not_negative(std::string_view name, const char* why) const {
    if (reported(name)) return;
    if (number(name, 0.0f) < 0.0f) report(name, "must not be negative (" + std::string(why) + ")");
}

int Rule_Site::link(std::string_view name) const {
    const auto* f = field(name);
    return f ? f->value.target : -1;
}

const std::vector<engine::FieldValue>* Rule_Site::list(std::string_view name) const {
    const auto* f = field(name);
    return f ? &f->value.items : nullptr;
}

float Rule_Site::number(std::string_view name, float fallback) const {
    const auto* f = field(name);
    return f ? f->value.f : fallback;
}

bool Rule_Site::flag(std::string_view name) const {
    const auto* f = field(name);
    return f && f->value.b;
}

glm::vec3 Rule_Site::vec3(std::string_view name, glm::vec3 fallback) const {
    const auto* f = field(name);
    return f ? glm::vec3(f->value.v) : fallback;
}

std::string Rule_Number(float v) {
    char buf[32];
    // %g keeps six significant digits, so 1234567 prints as 1.23457e+06; 32 characters are ample
    // for that.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
