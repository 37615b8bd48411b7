#pragma once
#include <cstdint>
#include <string>

// The only road from the game to persistent storage: typed writes and reads with a default, an
// existence test and a deletion over the engine's preference store. Every stored key ends with the
// application identifier:
//   child family (names with "Data"): key + "_" + child + "_" + application id
//   plain family:                     key + "_none_" + application id
// so with the child "none" both families address the same entry. Each write is committed at once.
class UtilGame {
public:
    static std::string Compose_Key_Data(const std::string& key, const std::string& child);
    static std::string Compose_Key(const std::string& key);

    // Child family.
    static void SetDataString(const std::string& key, const std::string& value, const std::string& child = "none");
    static std::string GetDataString(const std::string& key, const std::string& defaultValue,
                                     const std::string& child = "none");
    static void SetDataInt(const std::string& key, std::int32_t value, const std::string& child = "none");
    static std::int32_t GetDataInt(const std::string& key, std::int32_t defaultValue, const std::string& child = "none");
    static void SetDataBool(const std::string& key, bool value, const std::string& child = "none");
    static bool GetDataBool(const std::string& key, bool defaultValue, const std::string& child = "none");
    static bool isHashkeyData(const std::string& key, const std::string& child = "none");
    static void DeleteKeyData(const std::string& key, const std::string& child = "none");

    // Plain family.
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetDouble(const std::string& key, double value);
    static double GetDoubleU(const std::string& key, double defaultValue);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static bool isHashkey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // True unless the platform reports the internet unreachable; probes no server.
    static bool IsConnectionNetwork();
};
