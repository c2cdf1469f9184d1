/*
 * Builds the answer options of a choice task in a set sequence: the correct answer, a value from
 * the subclass's formula table, a near miss, and a digit swap or random number. Each later step is
 * given the options gathered so far in order to avoid them, so the correct answer has to go in
 * first. The final shuffle then hides which one it is.
 */
#include "Multiplication/App/Problems/Generators/TableChoiceOptionsGenerator.h"

#include "Infrastructure/Extensions/IntegerExtensions.h"
#include "Infrastructure/Random/RandomExtensions.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

namespace Hollowpine::Multiplication::App::Problems::Generators {

using Infrastructure::IntegerExtensions;
using Infrastructure::RandomExtensions;

std::vector<int> TableChoiceOptionsGenerator::Generate(const MultiplicationProblem& problem) {
    ChoiceOptions options;
    options.Add(GenerateOption1(problem, options));
    options.Add(GenerateOption2(problem, options));
    options.Add(GenerateOption3(problem, options));
    options.Add(GenerateOption4(problem, options));
    std::vector<int> result = options.Values();
    RandomExtensions::Shuffle(result);
    return result;
}

int TableChoiceOptionsGenerator::GenerateOption1(const MultiplicationProblem& problem, const ChoiceOptions&) {
    return problem.CorrectAnswer();
}

int TableChoiceOptionsGenerator::GenerateOption2(const MultiplicationProblem& problem, const ChoiceOptions& options) {
    // Drawn formulas are removed, so this works on a copy and leaves the table whole for the next
    // task. The loop ends only with an acceptable value, which the table therefore has to offer
    // for any operands used.
    std::vector<OptionFormula> formulas = optionGenerators;
    while (true) {
        const OptionFormula formula = RandomExtensions::TakeAndRemoveRandomItem(formulas);
        const int value = formula(problem.Multiplier1(), problem.Multiplier2());
        if (IsAcceptableTableOption(value, options)) return value;
    }
}

int TableChoiceOptionsGenerator::GenerateOption3(const MultiplicationProblem& problem, const ChoiceOptions& options) {
    const int correctAnswer = problem.CorrectAnswer();
    while (true) {
        const int sign = RandomExtensions::RandomMinusFactor();
        const int distance = Infrastructure::Randomizer::Current().Range(1, 6);
        const int value = correctAnswer - sign * distance;
        // Near zero the lower side runs out: for a correct answer of 2, a distance of 3 downwards
        // gives -1 and is drawn again.
        if (value >= 0 && !options.Contains(value)) return value;
    }
}

int TableChoiceOptionsGenerator::GenerateOption4(const MultiplicationProblem& problem, const ChoiceOptions& options) {
    const int correctAnswer = problem.CorrectAnswer();
    const auto randomValue = [&options] { return RandomExtensions::RangeWithExceptions(1, 101, options.Values()); };
    // 42 offers 24. The digits have to differ because swapping those of 44 would give the correct
    // answer back.
    const int candidate =
        IntegerExtensions::IsTwoDigitsNumber(correctAnswer) && IntegerExtensions::IsAllDigitsAreUnique(correctAnswer)
            ? IntegerExtensions::SwapFirstWithLastDigits(correctAnswer)
            : randomValue();
    // The swap ignores the options gathered so far: for 9 × 5 it turns 45 into 54, which option 2
    // may already have offered as 9 × 6.
    return options.Contains(candidate) ? randomValue() : candidate;
}

// Refuses duplicates only; subclasses whose formulas can go below zero override this to refuse
// negative values as well.
bool TableChoiceOptionsGenerator::IsAcceptableTableOption(int value, const ChoiceOptions& options) const {
    return !options.Contains(value);
}

} // namespace Hollowpine::Multiplication::App::Problems::Generators
