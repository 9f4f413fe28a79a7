// Random changes of a chart text, for the fuzz tests: truncations, byte
// flips, huge numbers, very long lines, pieces repeated or removed.
#ifndef TOVK_TESTS_SUPPORT_MUTATIONS_H
#define TOVK_TESTS_SUPPORT_MUTATIONS_H

#include <random>
#include <string>

// The text with one random change.
std::string mutate(const std::string& text, std::mt19937& random);

#endif
