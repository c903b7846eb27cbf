#pragma once
// The key → value table a backup text is read into, and the reads a record's restore makes
// from it. Each read answers false, leaving its target alone, when the key is missing or the
// value does not parse in the fixed number culture; a parse error never escapes a restore.
//
// A value that parses but lies outside what play can produce (a gold of 2147483647, a level
// of 99) is refused: the read answers false and the table remembers the key, and a restore
// that refused anything fails whole, whichever record met it. The table is built by the
// backup parser and lives for one restore.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CO.h"
#include "core/MarroUtil.h"

class BackupTable {
public:
    // False, and nothing added, when the key is already in the table.
    bool Add(std::string key, std::string value) {
        return entries.emplace(std::move(key), std::move(value)).second;
    }
    // The value under a key, or nullptr.
    const std::string* Find(const std::string& key) const {
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : &found->second;
    }
    std::size_t Size() const { return entries.size(); }

    // Reads that met a value outside its range note the key here; the table is otherwise
    // read-only to the records, so this note is the one thing a const read may change.
    void Refuse(const std::string& key) const { refusedKeys.push_back(key); }
    const std::vector<std::string>& RefusedKeys() const { return refusedKeys; }

private:
    std::unordered_map<std::string, std::string> entries;
    mutable std::vector<std::string> refusedKeys;
};

namespace backup_table {

template <typename T, typename Parse>
bool Take(const BackupTable& table, const std::string& key, T& out, Parse parse) {
    const std::string* value = table.Find(key);
    if (!value) return false;
    try {
        out = parse(*value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

inline bool TakeInt(const BackupTable& table, const std::string& key, int& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToInt(v); });
}
// An integer that must lie in [min, max]; outside it the key is refused (see above).
inline bool TakeIntInRange(const BackupTable& table, const std::string& key, int& out, int min, int max) {
    int value = 0;
    if (!TakeInt(table, key, value)) return false;
    if (value < min || value > max) {
        table.Refuse(key);
        return false;
    }
    out = value;
    return true;
}
inline bool TakeFloat(const BackupTable& table, const std::string& key, float& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToFloat(v); });
}
// A float that must be a finite number in [min, max]; outside it the key is refused.
inline bool TakeFloatInRange(const BackupTable& table, const std::string& key, float& out, float min, float max) {
    float value = 0;
    if (!TakeFloat(table, key, value)) return false;
    if (!(value >= min && value <= max)) {  // also false for NaN
        table.Refuse(key);
        return false;
    }
    out = value;
    return true;
}
inline bool TakeBool(const BackupTable& table, const std::string& key, bool& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToBool(v); });
}
inline bool TakeString(const BackupTable& table, const std::string& key, std::string& out) {
    return Take(table, key, out, [](const std::string& v) { return MarroUtil::RestoreBackupDataToString(v); });
}

// Whether a key or value can be carried by the backup text: it holds neither of the text's
// separators. An ID holding one would make every later backup unreadable.
inline bool CanCarry(std::string_view text) {
    return text.find(CO::BACKUP_CONTENT_SEPARATOR) == std::string_view::npos &&
           text.find(CO::BACKUP_DATA_SEPARATOR) == std::string_view::npos;
}

// One entry of the backup text: key, ':', value, tab.
template <typename T>
void Append(std::string& text, std::string_view key, const T& value) {
    text += MarroUtil::ConvertBackupData(key, value);
    text += '\t';
}

}  // namespace backup_table
