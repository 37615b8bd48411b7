/*
 * Gives each field kind an English phrase, article included, for what a template may write there.
 */
#include "engine/scene/template/FieldValue.h"

namespace engine {

const char* field_kind_name(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "an array of 2 numbers";
        case FieldKind::Vec3: return "an array of 3 numbers";
        case FieldKind::Colour: return "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\")";
        case FieldKind::Enum: return "an enum value name or integer";
        // All three links are written as an object path, so they share one phrase; they differ
        // only in what is taken from the object found.
        case FieldKind::ObjectLink:
        case FieldKind::TransformLink:
        case FieldKind::ComponentLink: return "an object path or null";
        case FieldKind::TemplateLink: return "a template name or null";
    }
    // Reached only by a value outside the enum, since every kind has a case above.
    return "a value";
}

}  // namespace engine
