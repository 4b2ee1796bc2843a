#include "core/working_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_batch.h"
#include "core/collation.h"
#include "core/sorted_string_list.h"

namespace tamberlin {
namespace {

using Lines = std::vector<std::string>;

// What a run does to the list after one file, in its order: merge, cap,
// removals. The reference merges every file into a sorted list at once.
struct FileStep {
  Lines found;
  std::size_t listmax;
  Lines removed;
};

// What the run shows: the entries each cap pass saves, and the list at the end.
struct Outcome {
  std::vector<Lines> saved;
  Lines list;
  bool operator==(const Outcome&) const = default;
};

Outcome runReference(const Collation& collation, const Lines& start,
                     const std::vector<FileStep>& steps) {
  SortedStringList list(collation);
  list.addAll(start);
  Outcome outcome;
  for (const FileStep& step : steps) {
    list.addAll(std::vector<std::string>(step.found));
    while (list.count() > step.listmax) {
      const Lines& entries = list.entries();
      outcome.saved.emplace_back(entries.begin(), entries.begin() + step.listmax);
      list.deleteFirst(step.listmax);
    }
    list.deleteExact(step.removed);
  }
  outcome.list = list.entries();
  return outcome;
}

// How the run hands the list over at its end.
enum class Ending { Take, InOrder };

Outcome runWorkingList(const Collation& collation, const Lines& start,
                       const std::vector<FileStep>& steps, Ending ending) {
  SortedStringList startList(collation);
  startList.addAll(start);
  WorkingList list(collation);
  list.addAll(startList);
  Outcome outcome;
  for (const FileStep& step : steps) {
    // As the scanner hands them over: folded, in the order first found, a few
    // at a time.
    AddressSink& sink = list.fileSink();
    for (std::size_t i = 0; i < step.found.size(); i += 3) {
      std::vector<std::string_view> some;
      for (std::size_t j = i; j < std::min(i + 3, step.found.size()); ++j) {
        some.push_back(step.found[j]);
      }
      sink.addAll(some);
    }
    list.mergeFile();
    while (list.exceeds(step.listmax)) {
      const Lines& entries = list.sorted().entries();
      outcome.saved.emplace_back(entries.begin(), entries.begin() + step.listmax);
      list.deleteFirst(step.listmax);
    }
    list.deleteExact(step.removed);
  }
  if (ending == Ending::Take) {
    outcome.list = list.take().entries();
  } else {
    for (std::string_view entry : list.inOrder()) outcome.list.emplace_back(entry);
  }
  return outcome;
}

// Addresses from a small pool, so that files share many; the pool holds
// texts the collation ranks equal though their bytes differ.
std::vector<FileStep> randomSteps(std::mt19937& random, const Lines& pool, std::size_t files,
                                  std::size_t largestCap) {
  std::vector<FileStep> steps(files);
  for (FileStep& step : steps) {
    const std::size_t count = random() % 12;
    for (std::size_t i = 0; i < count; ++i) step.found.push_back(pool[random() % pool.size()]);
    step.listmax = 1 + random() % largestCap;
    if (random() % 4 == 0) step.removed.push_back(pool[random() % pool.size()]);
  }
  return steps;
}

Lines poolFor(std::string_view locale) {
  Lines pool;
  for (int i = 0; i < 40; ++i) pool.push_back("http://site" + std::to_string(i) + ".example");
  if (locale == "hu") {
    // Hungarian ranks the double letters "ccs" and "cscs" equal.
    pool.insert(pool.end(), {"http://ccs.example", "http://cscs.example", "http://lly.example",
                             "http://lyly.example"});
  }
  return pool;
}

TEST(WorkingListTest, GivesWhatMergingEveryFileInTurnGives) {
  std::mt19937 random(20250301);
  for (const std::string locale : {"", "hu", "de"}) {
    const Collation collation(locale);
    const Lines pool = poolFor(locale);
    // The start list holds entries in capitals and with characters the
    // collation passes over (a soft hyphen), equal to addresses found later.
    const Lines start = {"HTTP://SITE1.EXAMPLE", "http://site2\xad.example", "http://site3.example",
                         "http://" + std::string(300, 'x')};
    for (int round = 0; round < 300; ++round) {
      const std::size_t largestCap = round % 3 == 0 ? 1000 : 1 + round % 30;
      const std::vector<FileStep> steps = randomSteps(random, pool, 1 + round % 25, largestCap);
      const Outcome expected = runReference(collation, start, steps);
      ASSERT_EQ(runWorkingList(collation, start, steps, Ending::Take), expected)
          << "locale '" << locale << "', round " << round;
      ASSERT_EQ(runWorkingList(collation, start, steps, Ending::InOrder), expected)
          << "locale '" << locale << "', round " << round << ", read in order";
    }
  }
}

TEST(WorkingListTest, AFileNotMergedWhenTheRunEndsIsLeftOut) {
  const Collation collation("");
  WorkingList list(collation);
  const std::vector<std::string_view> first = {"http://a.example", "http://b.example"};
  list.fileSink().addAll(first);
  list.mergeFile();
  const std::vector<std::string_view> second = {"http://c.example", "http://a.example"};
  list.fileSink().addAll(second);
  EXPECT_EQ(list.inOrder(),
            (std::vector<std::string_view>{"http://a.example", "http://b.example"}));
  EXPECT_EQ(list.take().entries(), (Lines{"http://a.example", "http://b.example"}));
}

}  // namespace
}  // namespace tamberlin
