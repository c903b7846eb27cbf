#pragma once
// The key → value table a backup text is read into, and the reads a record's restore makes
// from it. Each read answers false, leaving its target alone, when the key is missing or the
// value does not parse in the fixed number culture; a parse error never escapes a restore.

#include <string>
#include <string_view>
#include <unordered_map>

#include "presentation/MarroUtil.h"

using BackupTable = std::unordered_map<std::string, std::string>;

namespace backup_table {

template <typename T, typename Parse>
bool Take(const BackupTable& table, const std::string& key, T& out, Parse parse) {
    const auto found = table.find(key);
    if (found == table.end()) return false;
    try {
        out = parse(found->second);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

inline bool TakeInt(const BackupTable& table, const std::string& key, int& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToInt(v); });
}
inline bool TakeFloat(const BackupTable& table, const std::string& key, float& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToFloat(v); });
}
inline bool TakeBool(const BackupTable& table, const std::string& key, bool& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToBool(v); });
}
inline bool TakeString(const BackupTable& table, const std::string& key, std::string& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToString(v); });
}

// One entry of the backup text: key, ':', value, tab.
template <typename T>
void Append(std::string& text, std::string_view key, const T& value) {
    text += MarroUtil::ConvertBackupData(key, value);
    text += '\t';
}

}  // namespace backup_table
