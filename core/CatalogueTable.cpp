/*
 * Turns a stored catalogue text into rows of typed cells and gathers what is wrong with them into
 * one error that names file, line and column. LoadDecoded fetches and decrypts the text, the
 * CatalogueTable constructor cuts it into rows, and each CatalogueRow parses its cells on request.
 * A bad value is noted in the row and replaced by 0 or false so that reading can go on, while a
 * missing cell throws at once. Whoever reads a row must therefore call ThrowIfFaulty before
 * relying on its values.
 */
#include "core/CatalogueTable.h"

#include <cctype>
#include <cmath>

#include "core/MarroUtil.h"
#include "core/ParseCultureInfo.h"
#include "engine/resources/Resources.h"

namespace {

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// A bound as the fault message writes it: whole numbers without a decimal point.
std::string BoundText(double bound) {
    // The 1e15 limit keeps the cast well inside the range of long long. A bound of 10.0 is written
    // "10", while 0.5 goes through FormatFloat.
    if (bound == std::floor(bound) && std::fabs(bound) < 1e15) return std::to_string(static_cast<long long>(bound));
    return ParseCultureInfo::FormatFloat(static_cast<float>(bound));
}

std::string OutOfRange(std::string_view piece, double min, double max) {
    return Quote(piece) + " is out of range (" + BoundText(min) + " to " + BoundText(max) + ")";
}

// Whether a text is written like a number (sign, digits, point, exponent), whatever its size:
// such a text that does not fit is out of range rather than not a number.
bool WrittenAsNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Set by digits on either side of the point, so "5." and ".5" both count but a lone "." does
    // not.
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    }
    if (!digits) return false;
    // An exponent mark needs at least one digit after it: "1e20" passes, "1e" and "1e+" do not.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        bool exponentDigits = false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, exponentDigits = true;
        if (!exponentDigits) return false;
    }
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Anything left over spoils the match: "12abc" stops at the 'a' and gives false.
    return i == text.size();
}

}  // namespace

// Builds "file:line: column X: problem". A line or column of 0 means it is not known and its part
// is left out, so a fault of the whole file reads "file: problem". A column name, when there is
// one, is quoted in place of the number.
std::string CatalogueFault::Describe(const std::string& sourceFile) const {
    std::string text = sourceFile;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (column > 0) text += "column " + (columnName.empty() ? std::to_string(column) : Quote(columnName)) + ": ";
    return text + problem;
}

namespace {

std::string JoinDescribed(const std::string& resource, const std::vector<CatalogueFault>& faults) {
    std::string text;
    for (const CatalogueFault& fault : faults) {
        if (!text.empty()) text += '\n';
        text += fault.Describe(CatalogueError::SourceFileOf(resource));
    }
    return text;
}

}  // namespace

// The base class is initialised first, so the message is joined from faultList before the list is
// moved into the member.
CatalogueError::CatalogueError(const std::string& resource, std::vector<CatalogueFault> faultList)
    : std::runtime_error(JoinDescribed(resource, faultList)), resource(resource), faults(std::move(faultList)) {
    if (faults.empty()) faults.push_back({0, 0, {}, "unknown fault"});
}

// For a single fault without a column name; a line and column of 0 place it on the file as a
// whole.
CatalogueError::CatalogueError(const std::string& resource, int line, int column, const std::string& problem)
    : CatalogueError(resource, std::vector<CatalogueFault>{{line, column, {}, problem}}) {}

std::string CatalogueError::SourceFile() const { return SourceFileOf(resource); }

// Maps a resource path to the file a maintainer would edit: "Texts/Stages/stage_list" becomes
// "resources/Texts/Stages/stage_list.tsv".
std::string CatalogueError::SourceFileOf(const std::string& resource) {
    // A tool reading a source file by its own path names it as it is.
    if (resource.size() > 4 && resource.compare(resource.size() - 4, 4, ".tsv") == 0) return resource;
    return "resources/" + resource + ".tsv";
}

std::vector<std::string> CatalogueError::Lines() const {
    std::vector<std::string> lines;
    for (const CatalogueFault& fault : faults) lines.push_back(fault.Describe(SourceFile()));
    return lines;
}

CatalogueRow::CatalogueRow(std::string resource, int lineNumber, std::vector<std::string> cells,
                           std::shared_ptr<const CatalogueColumnNames> columnNames)
    : resource(std::move(resource)), lineNumber(lineNumber), cells(std::move(cells)), columnNames(std::move(columnNames)) {}

// The way to a cell for all the typed readers, so each of them gets the bounds check. Fail throws,
// so the index below is reached only when it is valid. Asking for column 5 of a three-cell line
// reports column 6 as missing.
const std::string& CatalogueRow::Text(std::size_t column) const {
    if (column >= cells.size()) {
        Fail(column, "missing cell (the line has " + std::to_string(cells.size()) + " cells)");
    }
    return cells[column];
}

int CatalogueRow::Int(std::size_t column, int min, int max) const { return IntOf(Text(column), column, min, max); }

float CatalogueRow::Float(std::size_t column, float min, float max) const {
    return FloatOf(Text(column), column, min, max);
}

bool CatalogueRow::Bool(std::size_t column) const {
    bool value = false;
    if (!CatalogueTable::TryParseBool(Text(column), value)) {
        // Noted rather than thrown, so the false returned here is a filler until ThrowIfFaulty is
        // called.
        Report(column, Quote(Text(column)) + " is not True or False");
        return false;
    }
    return value;
}

// Too few parts throw at once instead of being noted, so the result can be indexed up to minCount
// - 1 without a further check. Extra parts are accepted and returned.
std::vector<std::string> CatalogueRow::Parts(std::size_t column, char separator, std::size_t minCount,
                                             std::string_view what) const {
    std::vector<std::string> parts = CatalogueTable::Split(Text(column), separator);
    if (parts.size() < minCount) {
        Fail(column, std::string(what) + " needs " + std::to_string(minCount) + " values separated by '" +
                         separator + "', found " + std::to_string(parts.size()) + " in " + Quote(Text(column)));
    }
    return parts;
}

// Takes the text separately from the column, so one piece of a split cell can be parsed and still
// be reported against its cell. Both bounds are allowed values.
int CatalogueRow::IntOf(std::string_view piece, std::size_t column, int min, int max) const {
    int value = 0;
    if (!CatalogueTable::TryParseInt(piece, value)) {
        // "99999999999" and "1e20" are whole numbers too big for the column, "12.5" and "zero" are not.
        float asFloat = 0;
        // Tells a number that is too big from one that is not whole. "99999999999" parses as a
        // float equal to its truncation, so it is out of range; 12.5 differs from 12, so it is not
        // whole. "1e99" does not fit a float either, so only its spelling decides, and having no
        // point it counts as too big.
        const bool tooBig = CatalogueTable::TryParseFloat(piece, asFloat) ? asFloat == std::trunc(asFloat)
                                                                          : WrittenAsNumber(piece) &&
                                                                                piece.find('.') == std::string_view::npos;
        Report(column, tooBig ? OutOfRange(piece, min, max) : Quote(piece) + " is not a whole number");
        return 0;
    }
    if (value < min || value > max) {
        Report(column, OutOfRange(piece, min, max));
        return 0;
    }
    return value;
}

float CatalogueRow::FloatOf(std::string_view piece, std::size_t column, float min, float max) const {
    float value = 0;
    if (!CatalogueTable::TryParseFloat(piece, value)) {
        // "1e99" is written as a number but does not fit a float, so it is called out of range;
        // "fast" is called not a number.
        Report(column, WrittenAsNumber(piece) ? OutOfRange(piece, min, max) : Quote(piece) + " is not a number");
        return 0;
    }
    if (!(value >= min && value <= max)) {
        Report(column, OutOfRange(piece, min, max));
        return 0;
    }
    return value;
}

CatalogueFault CatalogueRow::FaultAt(std::size_t column, const std::string& problem) const {
    std::string name;
    if (columnNames && column < columnNames->size()) name = (*columnNames)[column];
    // Columns are counted from 0 in code and from 1 in messages, where 0 stands for no column.
    // Index 4 is therefore reported as 5.
    return {lineNumber, static_cast<int>(column) + 1, std::move(name), problem};
}

// Callable from the const readers, so reading a cell can add to the row's fault list.
void CatalogueRow::Report(std::size_t column, const std::string& problem) const {
    faults.push_back(FaultAt(column, problem));
}

void CatalogueRow::Fail(std::size_t column, const std::string& problem) const {
    Report(column, problem);
    // Throws the whole list, so faults noted earlier in the row are reported together with the one
    // that stopped it.
    throw CatalogueError(resource, faults);
}

void CatalogueRow::ThrowIfFaulty() const {
    if (!faults.empty()) throw CatalogueError(resource, faults);
}

CatalogueTable::CatalogueTable(std::string resourceName, std::string_view text, CatalogueColumnNames columnNames)
    : resource(std::move(resourceName)) {
    // One list of names is shared by all rows instead of being copied into each. Without names the
    // pointer is null and faults show column numbers.
    const auto names =
        columnNames.empty() ? nullptr : std::make_shared<const CatalogueColumnNames>(std::move(columnNames));
    int lineNumber = 1;
    std::size_t start = 0;
    // Adds the line from start up to end as a row. An empty line adds none but is still counted,
    // so in "a", blank, "b" the second row keeps line number 3.
    auto flush = [&](std::size_t end) {
        if (end > start) rows.emplace_back(resource, lineNumber, Split(text.substr(start, end - start), '\t'), names);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        flush(i);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF ends one line
        ++lineNumber;
        start = i + 1;
    }
    // The last line may lack a line break. If the text ends with one, start equals the size and
    // nothing is added.
    flush(text.size());
}

// Both failures are thrown with line and column 0, because no row exists yet to blame.
std::string CatalogueTable::LoadDecoded(const std::string& resourcePath) {
    const std::optional<std::string> stored = engine::Resources::LoadText(resourcePath);
    if (!stored) throw CatalogueError(resourcePath, 0, 0, "the resource is missing or unreadable");
    auto decoded = MarroUtil::AES128_Decode(*stored);
    if (!decoded) throw CatalogueError(resourcePath, 0, 0, "the resource does not decode: " + decoded.Error());
    return decoded.Value();
}

// Keeps empty parts, so columns do not shift: "a,,b" split at ',' gives three parts and "a," gives
// two. An empty text gives one empty part, so the result is never empty.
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
        // The casts matter because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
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
    // On failure out keeps its old value; the float and bool versions do the same.
    if (!value) return false;
    out = *value;
    return true;
}

bool CatalogueTable::TryParseFloat(std::string_view text, float& out) {
    const auto value = ParseCultureInfo::ParseFloat(text, ParseCultureInfo::FLOAT);
    // Infinity and NaN are refused here, so an accepted value is always finite.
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
