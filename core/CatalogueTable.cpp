#include "core/CatalogueTable.h"

#include <cctype>
#include <cmath>

#include "core/ParseCultureInfo.h"
#include "engine/resources/Resources.h"
#include "core/MarroUtil.h"

namespace {

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text);
    quoted += '"';
    return quoted;
}

}  // namespace

CatalogueError::CatalogueError(const std::string& resource, int line, int column, const std::string& problem)
    : std::runtime_error(resource + ", line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " + problem),
      resource(resource),
      line(line),
      column(column) {}

CatalogueRow::CatalogueRow(std::string resource, int lineNumber, std::vector<std::string> cells)
    : resource(std::move(resource)), lineNumber(lineNumber), cells(std::move(cells)) {}

const std::string& CatalogueRow::Text(std::size_t column) const {
    if (column >= cells.size()) {
        Fail(column, "missing cell (the line has " + std::to_string(cells.size()) + " cells)");
    }
    return cells[column];
}

int CatalogueRow::Int(std::size_t column) const { return IntOf(Text(column), column); }

float CatalogueRow::Float(std::size_t column) const { return FloatOf(Text(column), column); }

bool CatalogueRow::Bool(std::size_t column) const {
    bool value = false;
    if (!CatalogueTable::TryParseBool(Text(column), value)) {
        Fail(column, Quote(Text(column)) + " is not True or False");
    }
    return value;
}

std::vector<std::string> CatalogueRow::Parts(std::size_t column, char separator, std::size_t minCount,
                                             std::string_view what) const {
    std::vector<std::string> parts = CatalogueTable::Split(Text(column), separator);
    if (parts.size() < minCount) {
        Fail(column, std::string(what) + " needs " + std::to_string(minCount) + " values separated by '" +
                         separator + "', found " + std::to_string(parts.size()) + " in " + Quote(Text(column)));
    }
    return parts;
}

int CatalogueRow::IntOf(std::string_view piece, std::size_t column) const {
    int value = 0;
    if (!CatalogueTable::TryParseInt(piece, value)) Fail(column, Quote(piece) + " is not a whole number");
    return value;
}

float CatalogueRow::FloatOf(std::string_view piece, std::size_t column) const {
    float value = 0;
    if (!CatalogueTable::TryParseFloat(piece, value)) Fail(column, Quote(piece) + " is not a number");
    return value;
}

void CatalogueRow::Fail(std::size_t column, const std::string& problem) const {
    throw CatalogueError(resource, lineNumber, static_cast<int>(column) + 1, problem);
}

CatalogueTable::CatalogueTable(std::string resourceName, std::string_view text) : resource(std::move(resourceName)) {
    int lineNumber = 1;
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        if (end > start) rows.emplace_back(resource, lineNumber, Split(text.substr(start, end - start), '\t'));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        flush(i);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF ends one line
        ++lineNumber;
        start = i + 1;
    }
    flush(text.size());
}

std::string CatalogueTable::LoadDecoded(const std::string& resourcePath) {
    const std::optional<std::string> stored = engine::Resources::LoadText(resourcePath);
    if (!stored) throw CatalogueError(resourcePath, 0, 0, "the resource is missing or unreadable");
    auto decoded = MarroUtil::AES128_Decode(*stored);
    if (!decoded) throw CatalogueError(resourcePath, 0, 0, "the resource does not decode: " + decoded.Error());
    return decoded.Value();
}

std::vector<std::string> CatalogueTable::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool CatalogueTable::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Catalogue numbers use the game's fixed culture: '.' is the decimal point whatever the
// device's language; integers allow white space and a leading sign.
bool CatalogueTable::TryParseInt(std::string_view text, int& out) {
    const auto value = ParseCultureInfo::ParseInt(text, ParseCultureInfo::INTEGER);
    if (!value) return false;
    out = *value;
    return true;
}

bool CatalogueTable::TryParseFloat(std::string_view text, float& out) {
    const auto value = ParseCultureInfo::ParseFloat(text, ParseCultureInfo::FLOAT);
    if (!value || !std::isfinite(*value)) return false;
    out = *value;
    return true;
}

bool CatalogueTable::TryParseBool(std::string_view text, bool& out) {
    const auto value = ParseCultureInfo::ParseBool(text);
    if (!value) return false;
    out = *value;
    return true;
}
