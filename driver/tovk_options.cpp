#include "driver/tovk_options.h"

#include "bdd/bddpp.h"
#include "driver/tovk_targets.h"
#include "utils/mode_flags.h"

#include <algorithm>
#include <vector>


const char* const tovk_program_version = "5.5.1";

static std::string engine_version()
{
  return std::string(Bdd_version());
}

namespace {

// The target rows of the usage text, in the order that `rank` gives them;
// rows without that rank are left out.
std::vector<const target_row*> rows_by(int usage_entry::*rank)
{
  std::vector<const target_row*> rows;
  for (const target_row& row : standard_targets())
    if (row.usage.*rank > 0) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [rank](const target_row* a, const target_row* b) {
    return a->usage.*rank < b->usage.*rank;
  });
  return rows;
}

// The target words of the synopsis, four on its first line.
std::string synopsis_targets()
{
  const std::string indent(28, ' ');
  std::string text = indent;
  int words = 0;
  for (const target_row* row : rows_by(&usage_entry::synopsis_rank)) {
    if (words == 4) text += "\n" + indent;
    else if (words > 0) text += " ";
    text += "[" + std::string(row->word) + "]";
    ++words;
  }
  return text + "\n";
}

// One paragraph per target; a variant (such as "-altera") is indented
// under its target.
std::string target_paragraphs()
{
  std::string text;
  for (const target_row* row : rows_by(&usage_entry::paragraph_rank)) {
    text += std::string(row->also ? 9 : 6, ' ') + row->word + " : " + row->usage.text + "\n\n";
  }
  return text;
}

}  // namespace

std::string usage_text()
{
  // "[-0x]" in the synopsis is written with the digit zero, "-Ox" in the
  // list with the capital letter O; two lines end with a blank.
  return "\n"
         "        TOVK: compilateur GRAFCET vers SC\n"
         "        auteur Veldor, version " + std::string(tovk_program_version) +
         ", BDD version " + engine_version() + "\n"
         "\n"
         "   syntaxe:\n"
         "\n"
         "         tovk <nom_fichier> [-simul]\n"
         "                            [-equational]\n"
         "                            [-show] [-explain] [-noarrange] [-step] [-0x]\n" +
         synopsis_targets() +
         "\n"
         "         OU tovk -v\n"
         "\n"
         "         OU tovk -h\n"
         "\n"
         "   options:\n"
         "\n"
         "      -h : cette aide\n"
         "\n"
         "      -v : version du compilateur\n"
         "\n"
         "      -simul : genere les equations boolennes de changement d'etat\n"
         "               (voir aussi Qud) pour le simulateur rx5\n"
         "\n"
         "      -explain : explicite dans le fichier log\n"
         "           le parsing du fichier gt,\n"
         "           le deroulement de l'algorithme PFI\n"
         "\n"
         "      -show : montre l'evolution de la compilation (console)\n"
         "\n"
         "      -noarrange : desactive le reordonnancement des variables BDD\n"
         "                   avant generation \n"
         "\n"
         "      -Ox : niveau d'optimisation du code genere\n"
         "            (x=0: sans, x=2: meilleur)\n"
         "\n"
         "      -step : traverse un seul niveau de transitions a la fois\n"
         "\n"
         "      -equational : compile via le mode equationnel (par defaut recherche des situations accessibles)\n"
         "\n" +
         target_paragraphs();
}

std::string version_line()
{
  return "tovk : compilateur grafcet vers sc. version " + std::string(tovk_program_version) +
         ", BDD version " + engine_version() + "\n";
}

namespace {

// One option word other than a target's and the flag value it stores; the
// target words are those of the target table.
struct option_row {
  const char* word;
  int* flag;
  int value;
};

const option_row option_rows[] = {
    {"-separe", &separate_mode, 1},
    {"-simul", &simul_mode, 1},
    {"-explain", &explain_mode, 1},
    {"-show", &show_mode, 1},
    {"-noarrange", &noarrange_mode, 1},
    {"-O0", &optimisation_mode, 0},
    {"-O1", &optimisation_mode, 1},
    {"-O2", &optimisation_mode, 2},
    {"-step", &step_mode, 1},
    {"-equational", &equ_mode, 1},
};

}  // namespace

bool apply_option_word(const std::string& word)
{
  bool matched = false;
  for (const option_row& row : option_rows) {
    if (word != row.word) continue;
    *row.flag = row.value;
    matched = true;
  }
  for (const target_row& row : standard_targets()) {
    if (word != row.word) continue;
    select_target(row);
    matched = true;
  }
  return matched;
}

std::string unknown_option_message(const std::string& word)
{
  return "`" + word + "' option inconnue: tapez tovk -h pour en connaitre la liste\n\n";
}

std::string base_name_of(const std::string& chart_argument)
{
  // Only the file-name component is searched: a directory whose name holds
  // ".gt" must not redirect the run to files in another directory.
  const std::string::size_type slash = chart_argument.rfind('/');
  const std::string::size_type name_start = slash == std::string::npos ? 0 : slash + 1;
  // A ".gt" counts only where it ends the name or comes before another
  // extension: "x.gt" and "x.gt.old" read x.gt, "foo.gtx.gt" reads itself.
  for (std::string::size_type cut = chart_argument.find(".gt", name_start);
       cut != std::string::npos; cut = chart_argument.find(".gt", cut + 1)) {
    const std::string::size_type after = cut + 3;
    if (after == chart_argument.size() || chart_argument[after] == '.')
      return chart_argument.substr(0, cut);
  }
  return chart_argument;
}

void settle_optimisation_flags()
{
  if (optimisation_mode == 0) noarrange_mode = 1;
}

run_files make_run_files(const std::string& base_name)
{
  run_files f;
  f.base = base_name;
  f.gt = base_name + ".gt";
  f.log = base_name + ".log";
  return f;
}

command_line read_command_line(int argc, const char* const* argv)
{
  command_line result;
  if (argc <= 1) {
    result.what = command_line::open_window;
    return result;
  }

  // "-h" and "-v" are commands in the first position only; anywhere else
  // they are unknown option words.
  const std::string first = argv[1];
  if (first == "-h") {
    result.what = command_line::usage;
    return result;
  }
  if (first == "-v") {
    result.what = command_line::version;
    return result;
  }
  result.base_name = base_name_of(first);

  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (!apply_option_word(word)) {
      result.what = command_line::bad_option;
      result.bad_word = word;
      return result;
    }
  }
  return result;
}
