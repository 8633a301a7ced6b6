// Correlations of plumo2: the scans of a data file read as the columns of a table, correlated and compared.
#pragma once

namespace NOperate {

// Remembered answers of "occ" for the whole run.
struct CorrelAnswers {
    int modeFile = 0;    // "Option": 1 x-y, 2 y-y', 3 y[j]-y[j'], 4 y[j]-y'[j']
    int modeIgnore = 0;  // 0 every point counts, 1 not when equal to yIgnore, 2 not when below
    double yIgnore = 0;  // the value that ignore modes 1 and 2 compare with
    int k1 = -1;         // the second file of options 2 and 4; -1 before the first answer
};
extern CorrelAnswers correl_answers;

// "occ": correlation coefficients between scans, or between x and y.
void CalcCorrel();
// "ocd": per pair of scans, the correlation without each point.
void CalcCorrelDiff();
// "oad": per pair of scans, the mean difference of their y values.
void CalcAvgeDiff();

}  // namespace NOperate
