// The ladder of answers to a rejected solution.
#include "lab/core/FailureLadder.h"
#include <gtest/gtest.h>

namespace {

TEST(FailureLadder, MessageAndCloseByTheFailuresBefore)
{
    // Counts 0 to 2 share one message, 3 to 6 have one each, and from 7 on both the message and
    // the closing stay the same, up to 255, the largest value of the 8-bit count.
    const struct {
        int before;
        std::string_view message;
        bool closes;
    } steps[] = {
        {0, "Соединение не верно!", false},
        {1, "Соединение не верно!", false},
        {2, "Соединение не верно!", false},
        {3, "Вы, решили перебрать все возможные значения?", false},
        {4, "Кажется у Вас большие проблемы с \"Радиоавтоматикой\"", false},
        {5, "Может попытаетесь в другой раз?", false},
        {6, "ПРЕДУПРЕЖДАЮ! Следующая ошибка будет последней.", false},
        {7, "До свидания!", true},
        {8, "До свидания!", true},
        {255, "До свидания!", true},
    };
    for (const auto &step : steps) {
        // The table keeps an int because a std::uint8_t would be streamed as a character in the
        // failure output, not as a number.
        const auto count = static_cast<std::uint8_t>(step.before);
        EXPECT_EQ(labcore::FailureMessage(count), step.message) << step.before;
        EXPECT_EQ(labcore::FailureClosesWindow(count), step.closes) << step.before;
    }
}

} // namespace
