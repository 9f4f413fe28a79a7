// The paged text viewer's window on the virtual display: its buttons,
// closing by the frame, and the files it writes and hands to a PDF reader.
#include <gtest/gtest.h>

#include "driver/formspp.h"
#include "forms/OFD_afficheur.h"
#include "forms/OFD_afficheur_filtre_texte.h"
#include "tests/forms/forms_user.h"
#include "tests/support/files.h"
#include "tests/support/text.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> rows_of(const OFD_afficheur& viewer)
{
  std::vector<std::string> rows;
  for (int i = 1; i <= viewer.navigateur->size(); ++i) rows.push_back(viewer.navigateur->text(i));
  return rows;
}

// A text of `count` numbered lines under one column of width 20.
std::vector<std::string> numbered_text(int count)
{
  std::vector<std::string> lines = {"#C 20 "};
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Runs the viewer's work in a scratch folder, with its temporary folder
// there too, and the caller's window on the screen.
class Viewer : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (std::getenv("DISPLAY") == nullptr || !message_box_available())
      GTEST_SKIP() << "no X display: Xvfb could not be started";
    char* here = getcwd(nullptr, 0);
    saved_dir_ = here;
    std::free(here);
    ASSERT_EQ(chdir(dir_.work().c_str()), 0);
    dir_.make_dir("tmp");
    const char* tmp = std::getenv("TMPDIR");
    saved_tmpdir_ = tmp == nullptr ? "" : tmp;
    setenv("TMPDIR", dir_.file("tmp").c_str(), 1);
    caller_ = std::make_unique<Fl_Window>(200, 100, "caller");
    caller_->end();
    caller_->show();
  }
  void TearDown() override
  {
    if (IsSkipped()) return;
    caller_.reset();
    if (saved_tmpdir_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", saved_tmpdir_.c_str(), 1);
    EXPECT_EQ(chdir(saved_dir_.c_str()), 0);
    while (Fl::readqueue() != nullptr) {
    }
  }

  // One activation over the lines while the user plays the script.
  void view(OFD_afficheur& viewer, std::vector<std::string>& lines, forms_user& user,
            const std::string& reader = "")
  {
    user.start();
    viewer.activation(lines.data(), static_cast<int>(lines.size()), "A title", reader);
    EXPECT_TRUE(user.finished());
    EXPECT_FALSE(user.timed_out());
    EXPECT_FALSE(viewer.fenetre->shown());
    EXPECT_TRUE(caller_->active());
  }

  // A step: the viewer's window is up and the caller's inactive.
  static forms_user& wait_shown(forms_user& user, OFD_afficheur& viewer, Fl_Window* caller)
  {
    return user.then([&viewer, caller] {
      if (!viewer.fenetre->shown()) return false;
      EXPECT_FALSE(caller->active());
      return true;
    });
  }

  // One activation in which the user presses each button in turn and
  // closes the message boxes that follow it (how many: the pair's second),
  // then cancels.  The texts of the boxes, in order.
  std::vector<std::string> press_buttons(OFD_afficheur& viewer, std::vector<std::string>& lines,
                                         const std::vector<std::pair<Fl_Widget*, int>>& presses,
                                         const std::string& reader = "")
  {
    std::vector<std::string> messages;
    forms_user user;
    wait_shown(user, viewer, caller_.get());
    for (const auto& press : presses) {
      user.click_widget(press.first);
      for (int i = 0; i < press.second; ++i) user.close_message(messages);
    }
    user.click_widget(viewer.bouton_annuler);
    view(viewer, lines, user, reader);
    return messages;
  }

  scratch_dir dir_;
  std::string saved_dir_, saved_tmpdir_;
  std::unique_ptr<Fl_Window> caller_;
};

TEST_F(Viewer, LabelsInEitherLanguage)
{
  const std::pair<int, std::vector<const char*>> languages[] = {
      {0, {"page suivante", "page precedente", "ANNULER", "fichier pdf", "fichier texte"}},
      {1, {"next page", "previous page", "CANCEL", "pdf file", "text file"}},
      {7, {"next page", "previous page", "CANCEL", "pdf file", "text file"}},
  };
  for (const auto& language : languages) {
    OFD_afficheur viewer(caller_.get(), language.first);
    EXPECT_FALSE(viewer.fenetre->shown());
    EXPECT_EQ(viewer.fenetre->w(), 820);
    EXPECT_EQ(viewer.fenetre->h(), 500);
    const std::vector<Fl_Widget*> buttons = {viewer.bouton_suivante, viewer.bouton_precedente,
                                             viewer.bouton_annuler, viewer.bouton_pdf,
                                             viewer.bouton_texte};
    for (std::size_t i = 0; i < buttons.size(); ++i)
      EXPECT_STREQ(buttons[i]->label(), language.second[i]) << language.first;
    EXPECT_EQ(viewer.navigateur->type(), FL_HOLD_BROWSER);
  }
}

TEST_F(Viewer, NullArrayShowsNothing)
{
  OFD_afficheur viewer(caller_.get(), 1);
  viewer.activation(nullptr, 5, "title", "");
  EXPECT_FALSE(viewer.fenetre->shown());
  EXPECT_TRUE(caller_->active());
  EXPECT_EQ(shown_windows(), std::vector<Fl_Window*>{caller_.get()});
}

TEST_F(Viewer, PagesMoveByButtonsAndTypedNumbers)
{
  OFD_afficheur viewer(caller_.get(), 1);
  std::vector<std::string> lines = numbered_text(200);  // pages of 77, 77 and 46 lines
  std::vector<std::string> indicators;
  std::vector<std::string> first_rows;
  auto seen = [&] {
    indicators.push_back(viewer.indicateur_page->label());
    first_rows.push_back(viewer.navigateur->text(1));
  };
  auto go_to = [&](const char* typed) {
    viewer.saisie_page->value(typed);
    click(viewer.bouton_aller);
  };

  forms_user user;
  wait_shown(user, viewer, caller_.get());
  user.then([&] {
    seen();
    EXPECT_STREQ(viewer.texte_titre->label(), "A title");
    EXPECT_STREQ(viewer.saisie_page->value(), "1");
    EXPECT_EQ(viewer.navigateur->size(), 78);  // the column line's empty row, 77 lines
    click(viewer.bouton_precedente);  // nothing before the first page
    click(viewer.bouton_suivante);
    return true;
  });
  user.then([&] { return viewer.page_courante == 1; }).then([&] {
    seen();
    go_to("3");
    return true;
  });
  user.then([&] { return viewer.page_courante == 2; }).then([&] {
    seen();
    EXPECT_EQ(viewer.navigateur->size(), 46);
    click(viewer.bouton_suivante);  // nothing after the last page
    go_to("0");
    go_to("4");
    go_to("");
    go_to("x");
    click(viewer.bouton_precedente);
    return true;
  });
  user.then([&] { return viewer.page_courante == 1; }).then([&] {
    seen();
    click(viewer.bouton_annuler);
    return true;
  });
  view(viewer, lines, user);
  EXPECT_EQ(indicators, (std::vector<std::string>{"page 1 / 3    ", "page 2 / 3    ",
                                                  "page 3 / 3    ", "page 2 / 3    "}));
  EXPECT_EQ(first_rows, (std::vector<std::string>{"", "@f@S12 line 78", "@f@S12 line 155",
                                                  "@f@S12 line 78"}));
}

TEST_F(Viewer, EmptyTextAndClosingByTheFrame)
{
  OFD_afficheur viewer(caller_.get(), 0);
  std::string no_line;  // a text of no line, not a null one
  forms_user user;
  wait_shown(user, viewer, caller_.get());
  user.then([&] {
    EXPECT_EQ(viewer.navigateur->size(), 0);
    EXPECT_STREQ(viewer.indicateur_page->label(), "page 1 / 1    ");
    click(viewer.bouton_suivante);
    click(viewer.bouton_precedente);
    close_by_frame(viewer.fenetre);
    return true;
  });
  user.start();
  viewer.activation(&no_line, 0, "", "");
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(viewer.page_courante, 0);
  EXPECT_FALSE(viewer.fenetre->shown());
  EXPECT_TRUE(caller_->active());
}

TEST_F(Viewer, ListFormAndTitleCut)
{
  OFD_afficheur viewer(caller_.get(), 1);
  std::list<std::string> lines = {"#C 5 10 ", "ab#cdefghijklm", "#T"};
  const std::string long_title(100, 't');
  std::vector<std::string> rows;
  forms_user user;
  wait_shown(user, viewer, caller_.get());
  user.then([&] {
    rows = rows_of(viewer);
    EXPECT_EQ(std::string(viewer.texte_titre->label()), long_title.substr(0, 81));
    click(viewer.bouton_annuler);
    return true;
  });
  user.start();
  viewer.activation(lines, long_title, "");
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(rows, (std::vector<std::string>{"", "@f@S12 ab   cdefghijkl", std::string(122, '-')}));

  // An empty list shows nothing.
  std::list<std::string> empty;
  viewer.activation(empty, "t", "");
  EXPECT_TRUE(caller_->active());
}

// ---------------------------------------------------------------------------
// Files

// The files of a folder whose names match prefix*suffix.
std::vector<std::string> files_like(const scratch_dir& dir, const std::string& folder,
                                    const std::string& prefix, const std::string& suffix)
{
  std::vector<std::string> found;
  for (const std::string& name : dir.entries(folder))
    if (name.rfind(prefix, 0) == 0 && ends_with(name, suffix)) found.push_back(name);
  return found;
}

TEST_F(Viewer, TextAndPdfFilesAreKeptInTheCurrentFolder)
{
  OFD_afficheur viewer(caller_.get(), 1);
  std::vector<std::string> lines = numbered_text(3);
  lines.push_back("a#b");
  // An earlier tmp.txt of the user's, and a link where the old fixed name was.
  dir_.write("tmp.txt", "mine");
  ASSERT_EQ(symlink("tmp.txt", dir_.file("tmp.pdf").c_str()), 0);

  const std::vector<std::string> messages =
      press_buttons(viewer, lines, {{viewer.bouton_texte, 1}, {viewer.bouton_pdf, 1}});

  EXPECT_EQ(dir_.read("tmp.txt"), "mine");
  const std::vector<std::string> texts = files_like(dir_, ".", "tmp", ".txt");
  const std::vector<std::string> pdfs = files_like(dir_, ".", "tmp", ".pdf");
  ASSERT_EQ(texts.size(), 2u);  // the user's and the viewer's
  ASSERT_EQ(pdfs.size(), 2u);
  const std::string text_file = texts[0] == "tmp.txt" ? texts[1] : texts[0];
  const std::string pdf_file = pdfs[0] == "tmp.pdf" ? pdfs[1] : pdfs[0];
  EXPECT_EQ(text_file.size(), std::string("tmpXXXXXX.txt").size());
  EXPECT_EQ(messages, (std::vector<std::string>{"generation of " + text_file + " file",
                                                "generation of " + pdf_file + " file"}));
  EXPECT_EQ(dir_.read(text_file),
            "-------------------------------------------------------\r\n"
            "line 1\r\nline 2\r\nline 3\r\na#b\r\n");
  EXPECT_EQ(dir_.read(pdf_file).substr(0, 10), "%PDF-1.4\r\n");
  EXPECT_TRUE(dir_.entries("tmp").empty());

  // After the activation the filters are gone: the buttons' work does nothing.
  viewer.fichier_texte();
  viewer.fichier_pdf();
  EXPECT_EQ(files_like(dir_, ".", "tmp", ".txt").size(), 2u);
}

// The reader is given a file of its own in the temporary folder (from "./"
// when the folder is relative, so that a folder named like an option is not
// read as one), and the file is gone once the reader has returned: the
// temporary folder holds no file of the viewer.
TEST_F(Viewer, PdfReaderGetsItsOwnFileWhichGoesOnceItReturns)
{
  // A reader that copies the file it is given and says where it was.
  dir_.write("reader", "#!/bin/sh\ncp -- \"$1\" \"$(dirname \"$0\")/seen.pdf\"\n"
                       "printf '%s' \"$1\" > \"$(dirname \"$0\")/seen-path\"\n");
  ASSERT_EQ(chmod(dir_.file("reader").c_str(), 0755), 0);
  dir_.make_dir("-tmp");
  const struct {
    std::string folder;  // as TMPDIR gives it
    std::string given;   // how the reader is given a file of it
  } folders[] = {
      {dir_.file("tmp"), dir_.file("tmp") + "/tovk-"},
      {"-tmp", "./-tmp/tovk-"},
  };
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.folder);
    setenv("TMPDIR", folder.folder.c_str(), 1);
    dir_.write("seen.pdf", "");
    OFD_afficheur viewer(caller_.get(), 0);
    std::vector<std::string> lines = numbered_text(100);
    EXPECT_TRUE(
        press_buttons(viewer, lines, {{viewer.bouton_pdf, 0}}, dir_.file("reader")).empty());

    const std::string given = dir_.read("seen-path");
    EXPECT_EQ(given.rfind(folder.given, 0), 0u) << given;
    EXPECT_TRUE(ends_with(given, ".pdf")) << given;
    EXPECT_EQ(given.size(), folder.given.size() + std::string("XXXXXX.pdf").size()) << given;
    const std::string seen = dir_.read("seen.pdf");
    EXPECT_EQ(seen.rfind("%PDF-1.4\r\n", 0), 0u);
    EXPECT_NE(seen.find("/Count 2"), std::string::npos);
    EXPECT_TRUE(dir_.entries("tmp").empty());
    EXPECT_TRUE(dir_.entries("-tmp").empty());
    EXPECT_TRUE(files_like(dir_, ".", "tmp", ".pdf").empty());
  }
}

TEST_F(Viewer, ReaderThatCannotStartIsReported)
{
  OFD_afficheur viewer(caller_.get(), 0);
  std::vector<std::string> lines = numbered_text(2);
  const std::string reader = "no such reader; rm -rf x";
  const std::vector<std::string> messages =
      press_buttons(viewer, lines, {{viewer.bouton_pdf, 2}}, reader);
  const std::vector<std::string> kept = files_like(dir_, "tmp", "tovk-", ".pdf");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "impossible de lancer " + reader,
                          "generation du fichier " + dir_.file("tmp") + "/" + kept[0]}));
}

// The PostScript viewer is looked up on PATH and given a PostScript file of
// the text, made in the temporary folder and removed once it has returned.
TEST_F(Viewer, PostScriptViewerIsFoundOnThePath)
{
  dir_.make_dir("bin");
  dir_.write("bin/ghostview", "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/seen.ps\"\n");
  ASSERT_EQ(chmod(dir_.file("bin/ghostview").c_str(), 0755), 0);
  const std::string path = std::getenv("PATH") == nullptr ? "" : std::getenv("PATH");
  setenv("PATH", (dir_.file("bin") + ":" + path).c_str(), 1);
  OFD_afficheur viewer(caller_.get(), 1);
  std::vector<std::string> lines = numbered_text(90);
  forms_user user;
  wait_shown(user, viewer, caller_.get());
  user.then([&] {
    viewer.imprime_tmp_ps();
    click(viewer.bouton_annuler);
    return true;
  });
  view(viewer, lines, user);
  setenv("PATH", path.c_str(), 1);
  const std::string document = dir_.read("bin/seen.ps");
  EXPECT_EQ(document.rfind("%!PS-Adobe-2.0\r\n", 0), 0u);
  EXPECT_NE(document.find("%%Pages: 2\r\n"), std::string::npos);
  // Gone once the viewer has returned.
  EXPECT_TRUE(dir_.entries("tmp").empty());
}

TEST_F(Viewer, FileThatCannotBeCreatedIsReportedAsAFailure)
{
  // A current folder that has been removed: nothing can be created in it.
  dir_.make_dir("gone");
  ASSERT_EQ(chdir(dir_.file("gone").c_str()), 0);
  ASSERT_EQ(rmdir(dir_.file("gone").c_str()), 0);
  OFD_afficheur viewer(caller_.get(), 1);
  std::vector<std::string> lines = numbered_text(2);
  const std::vector<std::string> messages =
      press_buttons(viewer, lines, {{viewer.bouton_texte, 1}});
  EXPECT_EQ(messages, std::vector<std::string>{"generation of tmpXXXXXX.txt file failed"});
}

}  // namespace
