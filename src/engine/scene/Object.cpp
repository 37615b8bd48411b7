#include "engine/scene/Object.h"

namespace engine {
namespace {
int g_next_id = 1;
}

Object::Object() : instance_id_(g_next_id++), life_(std::make_shared<int>(0)) {}
Object::~Object() = default;

}  // namespace engine
