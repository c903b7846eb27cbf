#pragma once
// The decoded text of one catalogue (vehicles, stages, credits) as rows of tab-separated
// cells, and typed reads of those cells that note every fault with its place. A catalogue is
// split into lines at every LF and CR, blank lines dropped, and each line at every tab, empty
// cells kept; there is no header and no quoting. The build turns the editors' note lines into
// blank lines, so a line number here is the line an editor sees in the source file.
//
// Faults are told as an editor finds them: the source file, the line, the column by its name
// and the problem, "resources/Texts/Vehicles/vehicle_p.tsv:8: column "price": "zero" is not a
// whole number". A value that does not read (not a number, out of its column's range, an
// unknown word) is noted and reading goes on with a neutral value, so one pass finds every
// such fault of a row; a fault that leaves nothing sensible to read on (a missing cell, a
// gear count beyond the gear columns) ends its row. A list reader reads every row and then
// throws one CatalogueError holding every fault of the file, which the boot shows after
// "InitError:". The table owns its text; rows live as long as the table.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One fault, where an editor finds it.
struct CatalogueFault {
    int line = 0;            // line of the source file, from 1; 0 for the file as a whole
    int column = 0;          // column, from 1 as a spreadsheet shows it; 0 when in no one cell
    std::string columnName;  // the column's name, empty when the reader gave none
    std::string problem;

    // "<sourceFile>:8: column "price": <problem>" (or "column 5" without a name).
    std::string Describe(const std::string& sourceFile) const;
};

class CatalogueError : public std::runtime_error {
public:
    // Every fault of one catalogue; what() lists them one a line.
    CatalogueError(const std::string& resource, std::vector<CatalogueFault> faults);
    // One fault of the file as a whole (line 0) or of one cell.
    CatalogueError(const std::string& resource, int line, int column, const std::string& problem);

    const std::string& Resource() const { return resource; }
    // The source file an editor opens: "resources/<resource>.tsv" (a resource already
    // naming a .tsv file is that file).
    std::string SourceFile() const;
    const std::vector<CatalogueFault>& Faults() const { return faults; }
    // Each fault as one line (what() joins them).
    std::vector<std::string> Lines() const;
    int Line() const { return faults.front().line; }      // of the first fault
    int Column() const { return faults.front().column; }  // of the first fault

    static std::string SourceFileOf(const std::string& resource);

private:
    std::string resource;
    std::vector<CatalogueFault> faults;
};

// The names of a catalogue's columns, by index from 0, as its reader calls them.
using CatalogueColumnNames = std::vector<std::string>;

class CatalogueRow {
public:
    CatalogueRow(std::string resource, int lineNumber, std::vector<std::string> cells,
                 std::shared_ptr<const CatalogueColumnNames> columnNames = nullptr);

    std::size_t CellCount() const { return cells.size(); }
    int LineNumber() const { return lineNumber; }
    const std::string& Resource() const { return resource; }

    // The cell at a column index (from 0, as the CO column constants count); a missing cell
    // ends the row. The reads below parse it with the game's fixed number culture ("."
    // decimal point, whatever the device's language); a cell that does not read, or lies
    // outside [min, max], is noted and reads as 0 (false), and the row goes on.
    const std::string& Text(std::size_t column) const;
    int Int(std::size_t column, int min, int max) const;
    float Float(std::size_t column, float min, float max) const;
    bool Bool(std::size_t column) const;  // True/False, letter case ignored

    // The cell split at every separator; fewer than minCount parts ends the row.
    std::vector<std::string> Parts(std::size_t column, char separator, std::size_t minCount,
                                   std::string_view what) const;
    // A number taken from a piece of the cell at that column (a part of Parts()).
    int IntOf(std::string_view piece, std::size_t column, int min, int max) const;
    float FloatOf(std::string_view piece, std::size_t column, float min, float max) const;

    // Notes a fault of this row and column (from 0) and goes on.
    void Report(std::size_t column, const std::string& problem) const;
    // Notes a fault that ends the row, and throws a CatalogueError with the row's faults.
    [[noreturn]] void Fail(std::size_t column, const std::string& problem) const;
    // Every fault noted on this row so far.
    const std::vector<CatalogueFault>& Faults() const { return faults; }
    // Throws a CatalogueError with this row's faults, when there are any; a record read from a
    // row calls it last, so a faulty row never yields a record.
    void ThrowIfFaulty() const;

private:
    CatalogueFault FaultAt(std::size_t column, const std::string& problem) const;

    std::string resource;
    int lineNumber;
    std::vector<std::string> cells;
    std::shared_ptr<const CatalogueColumnNames> columnNames;
    mutable std::vector<CatalogueFault> faults;  // the reads are const; the notes of them are not
};

class CatalogueTable {
public:
    // Splits decoded catalogue text. `resource` is the path used in fault messages; the
    // column names, when given, name the columns in them.
    CatalogueTable(std::string resource, std::string_view text, CatalogueColumnNames columnNames = {});

    const std::vector<CatalogueRow>& Rows() const { return rows; }
    const std::string& Resource() const { return resource; }

    // Builds one record per row with read(row), reading every row even after a faulty one,
    // and throws one CatalogueError with every fault of the file when there was any.
    template <typename Read>
    void ReadEveryRow(Read read) const {
        std::vector<CatalogueFault> all;
        for (const CatalogueRow& row : rows) {
            try {
                read(row);
            } catch (const CatalogueError& e) {
                // The row's faults are gathered below; the next row is read all the same.
                if (row.Faults().empty()) all.insert(all.end(), e.Faults().begin(), e.Faults().end());
            }
            all.insert(all.end(), row.Faults().begin(), row.Faults().end());
        }
        if (!all.empty()) throw CatalogueError(resource, std::move(all));
    }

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
