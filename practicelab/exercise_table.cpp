// The one table of exercises: the menu, the runs, the trace, practicekey and the gallery all
// read it. An entry is documented in exercise.h.
#include <labscreen/cp866.h>
#include <labscreen/page.h>

#include "exercise.h"
#include "exercises/alarm_map.h"
#include "exercises/bip_exercises.h"
#include "exercises/pointer_exercises.h"

namespace practicelab {

using namespace labscreen::literals;

namespace {

// Each entry repeats its number inside its menu line, so the field and the digit in the text have
// to change together. The last member is the function that builds a task; a new exercise needs
// that function and its page procedure declared in one of the headers included above.
const Exercise kExercises[] = {
    {1, "    1 - BIP-8: коды B1 и B3"_cp866, "BIP-8 (B1, B3)"_cp866,
     LABSCREEN_PAGE_NAME(ShowBip8Task), 3, MakeBip8Task},
    {2, "    2 - BIP-2: биты 1-2 байта V5 и REI"_cp866, "BIP-2 (V5)"_cp866,
     LABSCREEN_PAGE_NAME(ShowBip2Task), 3, MakeBip2Task},
    {3, "    3 - BIP-24: байты B2 и счёт в M1"_cp866, "BIP-24 (B2)"_cp866,
     LABSCREEN_PAGE_NAME(ShowBip24Task), 3, MakeBip24Task},
    {4, "    4 - Внесение ошибок: BIP-8 и HP-REI"_cp866, "Внесение ошибок (B3)"_cp866,
     LABSCREEN_PAGE_NAME(ShowErrorInjectionTask), 3, MakeErrorInjectionTask},
    {5, "    5 - Указатель AU-4: где байт J1"_cp866, "Указатель AU-4 и байт J1"_cp866,
     LABSCREEN_PAGE_NAME(ShowJ1Task), 3, MakeJ1Task},
    {6, "    6 - Указатель TU-12: где байт V5"_cp866, "Указатель TU-12 и байт V5"_cp866,
     LABSCREEN_PAGE_NAME(ShowV5Task), 3, MakeV5Task},
    {7, "    7 - Согласование скоростей: что передаёт указатель"_cp866,
     "Согласование скоростей: передача"_cp866, LABSCREEN_PAGE_NAME(ShowJustificationTask), 3,
     MakeJustificationTask},
    {8, "    8 - Приём указателя: решение по большинству"_cp866, "Приём указателя"_cp866,
     LABSCREEN_PAGE_NAME(ShowReceivedPointerTask), 3, MakeReceivedPointerTask},
    {9, "    9 - Карта аварий: AIS, RDI и REI по станциям"_cp866, "Карта аварий"_cp866,
     LABSCREEN_PAGE_NAME(ShowAlarmMapTask), 3, MakeAlarmMapTask},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and its length
// follows the table.
std::span<const Exercise> Exercises() { return kExercises; }

// Searches by the number field and not by position, so entries may be reordered. The result points
// into the static table and must not be freed.
const Exercise* FindExercise(int number) {
  for (const Exercise& e : kExercises)
    if (e.number == number) return &e;
  // A number without an entry, such as 0 or 10, ends here, so callers have to test for null.
  return nullptr;
}

}  // namespace practicelab
