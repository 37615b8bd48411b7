#include "engine/scene/Object.h"

namespace engine {
namespace {
// Unique for the process, not per run: an id kept from one engine never names an object of another.
int g_next_id = 1;
}

Object::Object() : instance_id_(g_next_id++), life_(std::make_shared<int>(0)) {}
Object::~Object() = default;

}  // namespace engine
