/*
 * Maps the number of earlier rejections to a message and to the decision to close the window.
 */
#include "lab/core/FailureLadder.h"

namespace labcore {

namespace {
// Counts earlier rejections, so the eighth one closes the window; keep it level with the default
// message, which follows the warning at 6.
constexpr std::uint8_t LastStep = 7;
}

std::string_view FailureMessage(std::uint8_t errorCount)
{
    switch (errorCount) {
    case 0:
    case 1:
    case 2:
        return "Соединение не верно!";
    case 3:
        return "Вы, решили перебрать все возможные значения?";
    case 4:
        return "Кажется у Вас большие проблемы с \"Радиоавтоматикой\"";
    case 5:
        return "Может попытаетесь в другой раз?";
    case 6:
        return "ПРЕДУПРЕЖДАЮ! Следующая ошибка будет последней.";
    default:
        return "До свидания!";
    }
}

bool FailureClosesWindow(std::uint8_t errorCount)
{
    return errorCount >= LastStep;
}

} // namespace labcore
