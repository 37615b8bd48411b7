#pragma once
#include <memory>

namespace engine {

// Base of everything the scene owns. Each object has an integer id unique for the run and a
// life token that weak references watch: it expires when the object is really destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instance_id() const { return instance_id_; }
    std::weak_ptr<int> life_token() const { return life_; }

private:
    int instance_id_;
    std::shared_ptr<int> life_;
};

}  // namespace engine
