/*
 * Puts typed reads and writes, existence tests and deletions on top of the engine's current
 * preference store. A call first turns its key into a stored key through Compose_Key_Data or
 * Compose_Key, then passes it on with the value or the default. No state is kept here, so whatever
 * one call stores is seen by the next through the store alone.
 */
#include "game/foundation/UtilGame.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"

namespace {
// Looked up again for each call instead of being cached, so calls follow whichever store is
// current at that moment.
engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }
}  // namespace

// The parts are joined without escaping: key "a_b" with child "c" and key "a" with child "b_c"
// both begin "a_b_c_" and share one entry.
std::string UtilGame::Compose_Key_Data(const std::string& key, const std::string& child) {
    return key + "_" + child + "_" + engine::AppInfo::current().application_id();
}

// The value's type is not part of the key, so SetInt and SetString with the same key address the
// same name in the store.
std::string UtilGame::Compose_Key(const std::string& key) {
    return key + "_none_" + engine::AppInfo::current().application_id();
}

void UtilGame::SetDataString(const std::string& key, const std::string& value, const std::string& child) {
    store().set_string(Compose_Key_Data(key, child), value);
}
std::string UtilGame::GetDataString(const std::string& key, const std::string& defaultValue, const std::string& child) {
    return store().get_string(Compose_Key_Data(key, child), defaultValue);
}
void UtilGame::SetDataInt(const std::string& key, std::int32_t value, const std::string& child) {
    store().set_int(Compose_Key_Data(key, child), value);
}
std::int32_t UtilGame::GetDataInt(const std::string& key, std::int32_t defaultValue, const std::string& child) {
    return store().get_int(Compose_Key_Data(key, child), defaultValue);
}
void UtilGame::SetDataBool(const std::string& key, bool value, const std::string& child) {
    store().set_bool(Compose_Key_Data(key, child), value);
}
bool UtilGame::GetDataBool(const std::string& key, bool defaultValue, const std::string& child) {
    return store().get_bool(Compose_Key_Data(key, child), defaultValue);
}
// Tells a stored value that equals the default from one that was not written, which the getters
// cannot do.
bool UtilGame::isHashkeyData(const std::string& key, const std::string& child) {
    return store().has(Compose_Key_Data(key, child));
}
void UtilGame::DeleteKeyData(const std::string& key, const std::string& child) {
    store().remove(Compose_Key_Data(key, child));
}

void UtilGame::SetString(const std::string& key, const std::string& value) { store().set_string(Compose_Key(key), value); }
std::string UtilGame::GetString(const std::string& key, const std::string& defaultValue) {
    return store().get_string(Compose_Key(key), defaultValue);
}
void UtilGame::SetInt(const std::string& key, std::int32_t value) { store().set_int(Compose_Key(key), value); }
std::int32_t UtilGame::GetInt(const std::string& key, std::int32_t defaultValue) {
    return store().get_int(Compose_Key(key), defaultValue);
}
void UtilGame::SetFloat(const std::string& key, float value) { store().set_float(Compose_Key(key), value); }
float UtilGame::GetFloat(const std::string& key, float defaultValue) {
    return store().get_float(Compose_Key(key), defaultValue);
}
void UtilGame::SetDouble(const std::string& key, double value) { store().set_double(Compose_Key(key), value); }
// Reads what SetDouble wrote; the names differ but the composed key is the same.
double UtilGame::GetDoubleU(const std::string& key, double defaultValue) {
    return store().get_double(Compose_Key(key), defaultValue);
}
void UtilGame::SetBool(const std::string& key, bool value) { store().set_bool(Compose_Key(key), value); }
bool UtilGame::GetBool(const std::string& key, bool defaultValue) { return store().get_bool(Compose_Key(key), defaultValue); }
bool UtilGame::isHashkey(const std::string& key) { return store().has(Compose_Key(key)); }
void UtilGame::DeleteKey(const std::string& key) { store().remove(Compose_Key(key)); }

bool UtilGame::IsConnectionNetwork() { return engine::Reachability::current().internet_reachable(); }
