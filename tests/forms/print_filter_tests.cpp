// The print filter of the viewer: its PostScript and PDF documents, checked
// line by line on small texts and read back by gs, qpdf and pdftotext on a
// text of three pages with tables, rules and backslashes.
#include <gtest/gtest.h>

#include "forms/OFD_afficheur_filtre_impression.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class form { postscript, pdf };

std::string document(std::vector<std::string> lines, form f)
{
  scratch_dir dir;
  const std::string path = dir.file("doc");
  {
    std::fstream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
    OFD_afficheur_filtre_impression filter(lines.data(), static_cast<int>(lines.size()));
    if (f == form::postscript)
      filter.imprime_postscript(out);
    else
      filter.imprime_pdf(out);
  }
  return read_file(path);
}

// The lines of a document without their CR LF; fails on a bare LF.
std::vector<std::string> lines_of(const std::string& text)
{
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last CR LF: " << text.substr(start);
      break;
    }
    const std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a line end that is not CR LF";
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

int count_of(const std::vector<std::string>& lines, const std::string& line)
{
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// ---------------------------------------------------------------------------
// PostScript

const std::vector<std::string> postscript_prologue(int pages)
{
  return {"%!PS-Adobe-2.0",
          "%%Creator: mirandel",
          "%%Title: tmp.ps",
          "%%Pages: " + std::to_string(pages),
          "%%PageOrder: Ascend",
          "%%BoundingBox: 0 0 595 842",
          "%%DocumentPaperSizes: a4",
          "%%EndComments",
          "/setpagedevice where { pop << /PageSize [595 842] >> setpagedevice } if",
          "%%Page: 1 1",
          "/Times-Roman findfont",
          "7 scalefont",
          "setfont"};
}

TEST(PostScriptFilter, EmptyTextIsOneEmptyPage)
{
  std::vector<std::string> expected = postscript_prologue(1);
  expected.push_back("showpage");
  expected.push_back("%%EOF");
  EXPECT_EQ(lines_of(document({}, form::postscript)), expected);
}

TEST(PostScriptFilter, SeventyEighthLineOpensTheSecondPage)
{
  std::vector<std::string> text = {"#C 10 "};
  for (int i = 1; i <= 78; ++i) text.push_back("line" + std::to_string(i));
  const std::vector<std::string> lines = lines_of(document(text, form::postscript));
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13), postscript_prologue(2));
  EXPECT_EQ(lines[13], "45 790 moveto (line1) show");
  EXPECT_EQ(lines[14], "45 780 moveto (line2) show");
  EXPECT_EQ(lines[13 + 76], "45 30 moveto (line77) show");
  const std::vector<std::string> tail(lines.begin() + 13 + 77, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"showpage", "%%Page: 2 2", "/Times-Roman findfont",
                                            "7 scalefont", "setfont",
                                            "45 790 moveto (line78) show", "showpage", "%%EOF"}));
}

TEST(PostScriptFilter, CellsColumnsAndEscapes)
{
  const std::vector<std::string> lines = lines_of(document(
      {"no columns#yet", "#C 3 4 20 ", "(a)# b# c", "a#x #y", "x\\y# p(q)r#", "#P 2 ", "slot0"},
      form::postscript));
  const std::vector<std::string> body(lines.begin() + 13, lines.end());
  EXPECT_EQ(body, (std::vector<std::string>{
                      // Widths 0: every cell an empty string.
                      "45 790 moveto () show", "45 790 moveto () show",
                      // The character after each '#' is skipped; parentheses escaped.
                      "45 780 moveto (\\(a\\)) show", "60 780 moveto (b) show",
                      "80 780 moveto (c) show",
                      // A cell of one blank is not written; "x" after '#' is skipped.
                      "45 770 moveto (a) show", "80 770 moveto () show",
                      "45 760 moveto (x\\\\y) show", "60 760 moveto (p\\(q\\)) show",
                      "80 760 moveto () show",
                      // #P: the next line in slot 0, at 800.
                      "45 800 moveto (sl) show", "showpage", "%%EOF"}));
}

TEST(PostScriptFilter, RulesOfColumnsAndRuleLines)
{
  const std::vector<std::string> lines =
      lines_of(document({"#C T4 T6 2 ", "a", "#T", "b", "#C 1 T1 ", "c"}, form::postscript));
  const std::vector<std::string> body(lines.begin() + 13, lines.end());
  EXPECT_EQ(body, (std::vector<std::string>{
                      "45 790 moveto (a) show",
                      // The rule across the layout: 40 + 5 * 12.
                      "newpath 40 780 moveto 100 780 lineto stroke ",
                      "45 770 moveto (b) show",
                      // The #C line closes the rules of the first layout (slots 1 to 3).
                      "newpath 40 770 moveto 40 800 lineto stroke ",
                      "newpath 60 770 moveto 60 800 lineto stroke ",
                      "45 760 moveto (c) show",
                      // The end closes the rule of the second layout (slot 4 only).
                      "newpath 45 760 moveto 45 770 lineto stroke ", "showpage", "%%EOF"}));
}

TEST(PostScriptFilter, ColumnLineAtTheTopOfAPageDrawsZeroLengthRules)
{
  const std::vector<std::string> lines =
      lines_of(document({"#C T5 ", "#C T5 ", "x"}, form::postscript));
  EXPECT_EQ(count_of(lines, "newpath 40 800 moveto 40 800 lineto stroke "), 1);
}

TEST(PostScriptFilter, SecondDocumentOfOneFilterIsTheSame)
{
  std::vector<std::string> text = {"before", "#C T5 T5 ", "a# b", "#T"};
  OFD_afficheur_filtre_impression filter(text.data(), static_cast<int>(text.size()));
  std::string first, second;
  for (std::string* out : {&first, &second}) {
    scratch_dir dir;
    {
      std::fstream f(dir.file("doc"), std::ios::out | std::ios::binary | std::ios::trunc);
      filter.imprime_postscript(f);
    }
    *out = read_file(dir.file("doc"));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("45 790 moveto () show"), std::string::npos);
}

// ---------------------------------------------------------------------------
// PDF

// The objects of a PDF by the offsets of its cross-reference table, checked
// against the file: every entry points at "N 0 obj", startxref at "xref".
void check_cross_references(const std::string& pdf, int pages)
{
  const std::string::size_type startxref = pdf.rfind("startxref\r\n");
  ASSERT_NE(startxref, std::string::npos);
  const long xref = std::stol(pdf.substr(startxref + 11));
  ASSERT_EQ(pdf.compare(static_cast<std::size_t>(xref), 6, "xref\r\n"), 0);
  std::istringstream table(pdf.substr(static_cast<std::size_t>(xref) + 6));
  auto check_section = [&](int first, int count) {
    int section_first = -1, section_count = -1;
    table >> section_first >> section_count;
    EXPECT_EQ(section_first, first);
    EXPECT_EQ(section_count, count);
    table.ignore(2);
    for (int n = first; n < first + count; ++n) {
      std::string entry(20, ' ');
      table.read(&entry[0], 20);
      EXPECT_EQ(entry.substr(10, 10), n == 0 ? " 65535 f\r\n" : " 00000 n\r\n") << entry;
      if (n == 0) continue;
      const std::size_t offset = std::stoul(entry.substr(0, 10));
      const std::string head = std::to_string(n) + " 0 obj\r\n";
      EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n;
    }
  };
  check_section(0, 6);
  check_section(10, 2 * pages);
  EXPECT_NE(pdf.find("  << /Size " + std::to_string(10 + 2 * pages) + "\r\n"), std::string::npos);
}

// The declared length of each content stream against its bytes.
void check_stream_lengths(const std::string& pdf)
{
  std::string::size_type at = 0;
  int streams = 0;
  while ((at = pdf.find("/Length ", at)) != std::string::npos) {
    const long length = std::stol(pdf.substr(at + 8));
    const std::string::size_type data = pdf.find("stream\r\n", at) + 8;
    // The line end before "endstream" does not count; an empty content has none of its own.
    const std::string::size_type end = pdf.find("endstream\r\n", data);
    EXPECT_EQ(static_cast<long>(end - data), length == 0 ? 0 : length + 2);
    ++streams;
    at = data;
  }
  EXPECT_GT(streams, 0);
}

TEST(PdfFilter, EmptyTextIsOnePageWithAnEmptyContent)
{
  const std::string pdf = document({}, form::pdf);
  EXPECT_EQ(pdf.substr(0, 10), "%PDF-1.4\r\n");
  const std::vector<std::string> lines = lines_of(pdf);
  const std::vector<std::string> kids = {"     /Kids [", "10 0 R", "         ]", "     /Count 1"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), kids.begin(), kids.end()), lines.end());
  const std::vector<std::string> content = {"11 0 obj", "  << /Length 0 >>", "stream", "endstream",
                                            "endobj"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), content.begin(), content.end()), lines.end());
  check_cross_references(pdf, 1);
  // Object 1 is right after the 10 bytes of the header line.
  EXPECT_NE(pdf.find("xref\r\n0 6\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"),
            std::string::npos);
  EXPECT_EQ(lines.back(), "%%EOF");
}

TEST(PdfFilter, PagesCellsAndRules)
{
  std::vector<std::string> text = {"#C T10 5 "};
  for (int i = 1; i <= 78; ++i) text.push_back("l" + std::to_string(i) + "# (x)\\");
  text.push_back("#T");
  text.push_back("#P T4 ");
  text.push_back("top");
  const std::string pdf = document(text, form::pdf);
  const std::vector<std::string> lines = lines_of(pdf);
  const std::vector<std::string> kids = {"     /Kids [", "10 0 R", "         12 0 R", "         ]",
                                         "     /Count 2"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), kids.begin(), kids.end()), lines.end());
  check_cross_references(pdf, 2);
  check_stream_lengths(pdf);

  const std::vector<std::string> first_cell = {"   BT", "     /F1 7 Tf", "     45 770 Td",
                                               "(l1) Tj", "   ET", "   BT", "     /F1 7 Tf",
                                               "     95 770 Td", "(\\(x\\)\\\\) Tj", "   ET"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), first_cell.begin(), first_cell.end()),
            lines.end());
  // The 78th line at the top of the second page, after the rule of the first.
  // The rule of the first column runs from below slot 77 up to the top.
  const std::vector<std::string> page_break = {"    40 10 m", "    40 780 l", "       S",
                                               "endstream"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), page_break.begin(), page_break.end()),
            lines.end());
  EXPECT_EQ(count_of(lines, "     45 770 Td"), 2);
  // The rule line: across 15 characters, in slot 2 of the second page.
  const std::vector<std::string> rule = {"    40 760 m", "    115 760 l", "       S"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), rule.begin(), rule.end()), lines.end());
  // #P: slot 0, at 780; the end closes the rule of the layout with six blanks.
  EXPECT_EQ(count_of(lines, "     45 780 Td"), 1);
  const std::vector<std::string> end_rule = {"      40 780 m", "      40 780 l", "       S",
                                             "endstream"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), end_rule.begin(), end_rule.end()),
            lines.end());
  EXPECT_NE(pdf.find("  << /Size 14\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Read back by the real tools.

// Three pages: a table with rules and backslashes, rule lines, a second
// layout, and plain lines.
std::vector<std::string> three_page_text()
{
  std::vector<std::string> text = {"#C T12 T20 T30 "};
  for (int i = 1; i <= 100; ++i)
    text.push_back("row" + std::to_string(i) + "# C:\\dir\\f" + std::to_string(i) + "# (a) \\ b");
  text.push_back("#T");
  text.push_back("#C T40 ");
  for (int i = 1; i <= 60; ++i) text.push_back("plain line " + std::to_string(i));
  return text;
}

bool have_tool(const std::string& name) { return !find_tool(name).empty(); }

// gs on the file doc.ps with the options of a device.
command_result ghostscript(const scratch_dir& dir, const std::vector<std::string>& device)
{
  std::vector<std::string> arguments = {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"};
  arguments.insert(arguments.end(), device.begin(), device.end());
  arguments.push_back("doc.ps");
  return run_tool(dir, find_tool("gs"), arguments);
}

TEST(PrintFilterTools, GhostscriptReadsThreePagesWithoutError)
{
  if (!have_tool("gs")) GTEST_SKIP() << "gs is not installed (package ghostscript)";
  scratch_dir dir;
  dir.write("doc.ps", document(three_page_text(), form::postscript));
  const command_result nullpage = ghostscript(dir, {"-sDEVICE=nullpage"});
  EXPECT_EQ(nullpage.status, 0) << nullpage.out;
  EXPECT_EQ(nullpage.out.find("Error"), std::string::npos) << nullpage.out;
  // The bbox device writes one bounding box per page.
  const command_result boxes = ghostscript(dir, {"-sDEVICE=bbox"});
  EXPECT_EQ(boxes.status, 0) << boxes.out;
  int pages = 0;
  std::string::size_type at = 0;
  while ((at = boxes.out.find("%%BoundingBox", at)) != std::string::npos) {
    ++pages;
    ++at;
  }
  EXPECT_EQ(pages, 3) << boxes.out;
  // The text as written, backslashes and parentheses included.
  const command_result text = ghostscript(dir, {"-sDEVICE=txtwrite", "-sOutputFile=-"});
  EXPECT_NE(text.out.find("C:\\dir\\f7"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("(a) \\ b"), std::string::npos) << text.out;
}

TEST(PrintFilterTools, QpdfChecksAndPdftotextGivesTheLinesBack)
{
  if (!have_tool("qpdf") || !have_tool("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed (packages qpdf, poppler-utils)";
  scratch_dir dir;
  const std::vector<std::string> text = three_page_text();
  dir.write("doc.pdf", document(text, form::pdf));
  const command_result check = run_tool(dir, find_tool("qpdf"), {"--check", "doc.pdf"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;

  const command_result extracted =
      run_tool(dir, find_tool("pdftotext"), {"-layout", "doc.pdf", "-"});
  ASSERT_EQ(extracted.status, 0) << extracted.out;
  EXPECT_EQ(std::count(extracted.out.begin(), extracted.out.end(), '\f'), 3);
  for (int i : {1, 77, 100}) {
    const std::string n = std::to_string(i);
    EXPECT_NE(extracted.out.find("row" + n), std::string::npos) << i;
    EXPECT_NE(extracted.out.find("C:\\dir\\f" + n), std::string::npos) << i;
  }
  EXPECT_NE(extracted.out.find("(a) \\ b"), std::string::npos);
  EXPECT_NE(extracted.out.find("plain line 60"), std::string::npos);
}

}  // namespace
