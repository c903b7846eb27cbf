#pragma once
// The decoded text of one catalogue (vehicles, stages, credits) as rows of tab-separated
// cells, and typed reads of those cells that fail with the place of the fault. A catalogue is
// split into lines at every LF and CR, blank lines dropped, and each line at every tab, empty
// cells kept; there is no header and no quoting. Every read that cannot be satisfied throws a
// CatalogueError naming the resource, the line of the file (counted from 1, CR LF is one line
// end) and the column (counted from 1, as a spreadsheet shows it), which the boot shows after
// "InitError:". The table owns its text; rows live as long as the table.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const std::string& resource, int line, int column, const std::string& problem);
    const std::string& Resource() const { return resource; }
    int Line() const { return line; }      // line of the file, from 1
    int Column() const { return column; }  // column, from 1

private:
    std::string resource;
    int line;
    int column;
};

class CatalogueRow {
public:
    CatalogueRow(std::string resource, int lineNumber, std::vector<std::string> cells);

    std::size_t CellCount() const { return cells.size(); }
    int LineNumber() const { return lineNumber; }
    const std::string& Resource() const { return resource; }

    // The cell at a column index (from 0, as the CO column constants count), or a "missing
    // cell" error. The reads below parse it with the game's fixed number culture ("." decimal
    // point, whatever the device's language).
    const std::string& Text(std::size_t column) const;
    int Int(std::size_t column) const;
    float Float(std::size_t column) const;
    bool Bool(std::size_t column) const;  // True/False, letter case ignored

    // The cell split at every separator; fails unless it holds at least minCount parts.
    std::vector<std::string> Parts(std::size_t column, char separator, std::size_t minCount,
                                   std::string_view what) const;
    // A number taken from a piece of the cell at that column (a part of Parts()).
    int IntOf(std::string_view piece, std::size_t column) const;
    float FloatOf(std::string_view piece, std::size_t column) const;

    // Throws the error for this row and column (from 0).
    [[noreturn]] void Fail(std::size_t column, const std::string& problem) const;

private:
    std::string resource;
    int lineNumber;
    std::vector<std::string> cells;
};

class CatalogueTable {
public:
    // Splits decoded catalogue text. `resource` is the path used in error messages.
    CatalogueTable(std::string resource, std::string_view text);

    const std::vector<CatalogueRow>& Rows() const { return rows; }
    const std::string& Resource() const { return resource; }

    // The decoded text of an encrypted catalogue resource; a missing or undecodable resource
    // throws CatalogueError (line 0, column 0).
    static std::string LoadDecoded(const std::string& resourcePath);

    // Text helpers shared by the catalogue readers.
    static std::vector<std::string> Split(std::string_view text, char separator);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool TryParseInt(std::string_view text, int& out);
    static bool TryParseFloat(std::string_view text, float& out);
    static bool TryParseBool(std::string_view text, bool& out);

private:
    std::string resource;
    std::vector<CatalogueRow> rows;
};
