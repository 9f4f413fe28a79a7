// The viewer's line markup, its pagination, the screen filter and the text
// filter.
#include <gtest/gtest.h>

#include "forms/OFD_afficheur_filtre_affichage.h"
#include "forms/OFD_afficheur_filtre_texte.h"
#include "forms/afficheur_markup.h"
#include "tests/support/files.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> repeated(const std::string& line, int count)
{
  return std::vector<std::string>(static_cast<std::size_t>(count), line);
}

// The first list is taken by value so the result can be built in it and returned.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ViewerMarkup, LineKindsByTheFirstTwoCharacters)
{
  // Only "#" as the very first character, followed by T, C or P, marks a line: T gives 3, C gives
  // 1 and P gives 2. Anything else, such as lower case, a leading blank or "##", is a plain line
  // of kind 0.
  const std::pair<const char*, int> cases[] = {
      {"", 0},        {"#", 0},          {"T", 0},      {"#T", 3},       {"#T rule", 3},
      {"#C", 1},      {"#C 10 20 ", 1},  {"#P 5 ", 2},  {"#c 10 ", 0},   {"#X text", 0},
      {"a#C", 0},     {" #C 10 ", 0},    {"##C", 0},    {"#Tx#C", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(afficheur::typeligne(c.first), c.second) << c.first;
}

TEST(ViewerMarkup, ColumnLinesGiveWidthsAndRules)
{
  struct layout_case {
    const char* line;
    std::vector<int> widths;   // the first widths; the others are 0
    std::vector<int> rules;    // columns with a rule, from 0
  };
  // Digits build up a width that is stored only when a blank follows. Other characters are
  // skipped, so "#Cx1y2 " reads 12. A width of 0 stores nothing, T marks the column about to be
  // filled, and only 15 widths are kept, so 16 and 17 are dropped.
  const layout_case cases[] = {
      {"#C T10 20 T5 ", {10, 20, 5}, {0, 2}},
      {"#C   7    8 ", {7, 8}, {}},
      {"#C 10 20", {10}, {}},          // a width must end with a blank
      {"#C 0 3 ", {3}, {}},            // 0 is no width
      {"#P 4 T", {4}, {1}},            // a T marks the next column to read
      {"#Cx1y2 ", {12}, {}},           // other characters are ignored
      {"#C 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 ",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.line);
    int widths[afficheur::nb_colonnes];
    bool rules[afficheur::nb_colonnes];
    // Both arrays are first filled with 99 and true, so the checks show that lire_colonnes writes
    // every column, including those the line gives no width or rule.
    for (int i = 0; i < afficheur::nb_colonnes; ++i) {
      widths[i] = 99;
      rules[i] = true;
    }
    afficheur::lire_colonnes(c.line, widths, rules);
    for (int i = 0; i < afficheur::nb_colonnes; ++i) {
      const int expected = i < static_cast<int>(c.widths.size()) ? c.widths[i] : 0;
      EXPECT_EQ(widths[i], expected) << "column " << i;
      bool ruled = false;
      for (int r : c.rules) ruled = ruled || r == i;
      EXPECT_EQ(rules[i], ruled) << "column " << i;
    }
  }
}

TEST(ViewerMarkup, PagesHold77CountedLines)
{
  struct page_case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> starts;
  };
  // A page closes after 77 counted lines. #C and #P lines do not count but #T lines do, so 40
  // rules plus 40 text lines break at 77. nb_pages is the number of starts minus one: 78 lines
  // give starts 0 and 77, and nb_pages 1.
  const page_case cases[] = {
      {"empty", {}, {0}},
      {"77 lines", repeated("a", 77), {0}},
      {"78 lines", repeated("a", 78), {0, 77}},
      {"column lines do not count", joined(repeated("#C 5 ", 10), repeated("a", 77)), {0}},
      {"rule lines count", joined(repeated("#T", 40), repeated("a", 40)), {0, 77}},
      {"column lines after a full page open the next",
       joined(joined(repeated("a", 77), {"#C 5 ", "#P 3 "}), {"b"}), {0, 77}},
      {"two breaks", repeated("a", 155), {0, 77, 154}},
  };
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.lines;
    EXPECT_EQ(afficheur::debuts_de_pages(lines.data(), static_cast<int>(lines.size())), c.starts);
    OFD_afficheur_filtre_affichage screen(lines.data(), static_cast<int>(lines.size()));
    EXPECT_EQ(screen.nb_pages(), static_cast<int>(c.starts.size()) - 1);
  }
}

TEST(ViewerScreenFilter, RowsOfEachLineKind)
{
  std::vector<std::string> none;
  OFD_afficheur_filtre_affichage screen(none.data(), 0);
  struct row_case {
    const char* line;
    const char* row;
  };
  // Before any column line every width is 0, so each cell is cut to nothing and only the "@f@S12 "
  // prefix remains. A column line renders as an empty row while it sets the widths.
  const row_case before_columns[] = {
      {"a#b#c", "@f@S12 "},  // widths 0: the codes and the blank alone
      {"#T", "--------------------------------------------------------------------------------"
             "------------------------------------------"},
      {"#C 4 2 6 ", ""},
  };
  for (const row_case& c : before_columns) EXPECT_EQ(screen.visu_ligne(c.line), c.row) << c.line;

  // Under widths 4, 2, 6: cells cut to their width, all but the last padded.
  const row_case under_columns[] = {
      {"ab#c#defghij", "@f@S12 ab  c defghi"},
      {"abcdefg#xyz#1", "@f@S12 abcdxy1"},
      {"#", "@f@S12     "},             // an empty first cell padded, an empty last cell
      {"a", "@f@S12 a"},
      {"#X text", "@f@S12     X "},       // a normal line: empty first cell
      {"a##b", "@f@S12 a     b"},
      {"p#q#r#s#t", "@f@S12 p   q r     "},  // no width for the fourth and fifth cells
  };
  for (const row_case& c : under_columns) EXPECT_EQ(screen.visu_ligne(c.line), c.row) << c.line;
}

TEST(ViewerScreenFilter, AtMostFifteenCells)
{
  std::vector<std::string> none;
  OFD_afficheur_filtre_affichage screen(none.data(), 0);
  // This sets 15 widths of 1. Cells past the fifteenth are dropped, so p and q never appear.
  screen.visu_ligne("#C 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 ");
  EXPECT_EQ(screen.visu_ligne("a#b#c#d#e#f#g#h#i#j#k#l#m#n#o#p#q"), "@f@S12 abcdefghijklmno");
}

TEST(ViewerScreenFilter, PagesAndTheLayoutCarriedBetweenThem)
{
  // Page 0 has no column line; page 1 sets width 5; page 2 width 1.
  std::vector<std::string> lines = repeated("abcdef", 77);
  lines.push_back("#C 5 ");
  lines.push_back("vwxyz#1");
  for (int i = 0; i < 76; ++i) lines.push_back("m");
  lines.push_back("#C 1 ");
  lines.push_back("last line");
  OFD_afficheur_filtre_affichage screen(lines.data(), static_cast<int>(lines.size()));
  ASSERT_EQ(screen.nb_pages(), 2);

  auto rows = [](const std::string& row, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
  };
  // Page 0 is rendered first, while the widths are still 0, so each of its rows is the bare
  // prefix.
  EXPECT_EQ(screen.visu_page(0), rows("@f@S12 ", 77));
  // The column line opening page 1 renders as an empty row, hence the leading newline. "vwxyz#1"
  // fills width 5, and its second cell has no width.
  const std::string page1 = "\n@f@S12 vwxyz\n" + rows("@f@S12 m", 76);
  EXPECT_EQ(screen.visu_page(1), page1);
  // Width 1 cuts "last line" to "l".
  EXPECT_EQ(screen.visu_page(2), "\n@f@S12 l\n");
  // Page 0 again: the layout of the last column line rendered (width 1).
  EXPECT_EQ(screen.visu_page(0), rows("@f@S12 a", 77));
  EXPECT_EQ(screen.visu_page(1), page1);
  // Pages past the last and below 0 both render as an empty string.
  EXPECT_EQ(screen.visu_page(3), "");
  EXPECT_EQ(screen.visu_page(-1), "");
}

TEST(ViewerScreenFilter, ColumnLinesAfterAFullPageStartTheNext)
{
  std::vector<std::string> lines = joined(repeated("x", 77), {"#C 4 ", "tail"});
  OFD_afficheur_filtre_affichage screen(lines.data(), static_cast<int>(lines.size()));
  EXPECT_EQ(screen.nb_pages(), 1);
  // The column line after the full page opens page 1, so its empty row comes first.
  EXPECT_EQ(screen.visu_page(1), "\n@f@S12 tail\n");
  std::vector<std::string> none;
  OFD_afficheur_filtre_affichage empty(none.data(), 0);
  // With no lines there are no breaks, so nb_pages is 0 and even page 0 is empty.
  EXPECT_EQ(empty.nb_pages(), 0);
  EXPECT_EQ(empty.visu_page(0), "");
}

// ---------------------------------------------------------------------------

std::string text_filter_output(std::vector<std::string> lines)
{
  scratch_dir dir;
  const std::string path = dir.file("out.txt");
  {
    // Binary mode writes the filter's "\r\n" endings byte for byte.
    std::fstream f(path, std::ios::out | std::ios::binary | std::ios::trunc);
    OFD_afficheur_filtre_texte filter(lines.data(), static_cast<int>(lines.size()));
    filter.imprime(f);
  }
  // The stream was closed at the end of the block above, so all its bytes are in the file when it
  // is read.
  return read_file(path);
}

TEST(ViewerTextFilter, MarkedLinesBecomeSeparatorsOthersAreCopied)
{
  // Each #C, #P or #T line becomes 55 dashes. Every other line, even one with # inside, is copied
  // as is, and every line ends in CR LF.
  const std::string dashes(55, '-');
  EXPECT_EQ(text_filter_output({}), "");
  EXPECT_EQ(text_filter_output({"#C T10 20 ", "#P", "#T", "#X text", "a", "x#y# z", ""}),
            dashes + "\r\n" + dashes + "\r\n" + dashes + "\r\n" +
                "#X text\r\na\r\nx#y# z\r\n\r\n");
}

}  // namespace
