#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/foundation/Base_Update.h"
#include "game/foundation/Singleton.h"

// Steps every registered Base_Update once per frame and once more after all updates, newest
// registration first. The per-frame pass contains each entry's failure; the late pass stops at
// the first one. Destroyed entries drop out lazily during the passes.
class Update_Manager : public Singleton<Update_Manager> {
public:
    std::vector<engine::Ref<Base_Update>> m_All_Items;

    void Register_Update(Base_Update* base_Update);

protected:
    void awake() override;
    void update() override;
    void late_update() override;

private:
    void Walk(void (Base_Update::*step)(), bool contain_failures);
};
