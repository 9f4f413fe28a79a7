// search_chart FAMILY SIZE: writes one chart of a family of
// bench/search_charts.h on the standard output, for example
//   search_chart parallel 12 > parallel12.gt
//   search_chart grid 3x8 > grid3x8.gt
#include <iostream>
#include <string>

#include "bench/search_charts.h"

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::cerr << "usage: search_chart parallel K | cycle N | grid KxM | branches K | chain N | par K | choice K | inputs N | loops K | waits N | entries N | edges N | either N | both N | leaves N | orsi N | ors N | ring N | cyc K | mix3re2 N | or2re N | or2or N | line N | lineor N | linetick N | orsiloop N | orsiloopu N | exclusive N | exclusivex N | exclusives N | exclusivep N" << std::endl;
    return 2;
  }
  const std::string text = search_chart(argv[1], chart_sizes(argv[2]));
  if (text.empty()) {
    std::cerr << "unknown chart: " << argv[1] << " " << argv[2] << std::endl;
    return 2;
  }
  std::cout << text;
  return 0;
}
