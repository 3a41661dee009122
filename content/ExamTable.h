// The guild's rank-up exams: row i is the exam taken at rank i.
#pragma once

#include <vector>

#include "content/Stage.h"

constexpr int kExamCount = 10;

using ExamTable = std::vector<ExamStage>;

ExamTable BuildExamTable();
