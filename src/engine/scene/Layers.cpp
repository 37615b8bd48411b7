/*
 * Passes each call to the current run's layer table, or has a temporary table of built-in names
 * answer the queries when there is none.
 */
#include "engine/scene/Layers.h"

#include <utility>

#include "engine/core/RunContext.h"
#include "engine/scene/LayerTable.h"

namespace engine {
namespace {
// Layers repeats the count as its own constant, so the build stops if the two differ.
static_assert(Layers::kCount == LayerTable::kCount);

LayerTable* run_layers() { return RunContext::current_part<LayerTable>("the layer names (Layers)"); }
}  // namespace

int Layers::name_to_layer(std::string_view name) {
    const LayerTable* t = run_layers();
    return t ? t->name_to_layer(name) : LayerTable().name_to_layer(name);
}

std::string Layers::layer_to_name(int layer) {
    const LayerTable* t = run_layers();
    return t ? t->layer_to_name(layer) : LayerTable().layer_to_name(layer);
}

void Layers::define(int layer, std::string name) {
    if (LayerTable* t = run_layers()) t->define(layer, std::move(name));
}

int Layers::ensure(std::string_view name) {
    LayerTable* t = run_layers();
    // Without a run this only looks the name up: a number assigned in a temporary table would be
    // forgotten at once, so an unknown name gives -1.
    return t ? t->ensure(name) : LayerTable().name_to_layer(name);
}

unsigned Layers::mask(std::initializer_list<std::string_view> names) {
    const LayerTable* t = run_layers();
    return t ? t->mask(names) : LayerTable().mask(names);
}

}  // namespace engine
