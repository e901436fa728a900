#define SORVANTA_TEST_ATOM_LIBRARY
#include "test_atom_library.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kFirstAtom = 0xC000;
// A whole pass makes a few hundred texts; a Windows atom table holds 0x4000.
constexpr LONG kEntries = 2048;
constexpr SHORT kMaxText = 16384;
// One table per Wine session (or Windows desktop session): the tests run one after another.
constexpr char kMappingName[] = "Local\\SorvantaTestAtomTable";
constexpr char kLockName[] = "Local\\SorvantaTestAtomTableLock";

struct Entry {
    SHORT length;
    char text[kMaxText];
};

struct Table {
    volatile LONG used;
    Entry entries[kEntries];
};

Table* SharedTable()
{
    // The mapping lives while any process holds it: each loader keeps its handle and view open.
    static Table* const table = [] {
        const HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Table),
                                                  kMappingName);
        if (mapping == nullptr)
            return static_cast<Table*>(nullptr);
        return static_cast<Table*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Table)));
    }();
    return table;
}

}  // namespace

TEST_ATOM_API WORD WINAPI AtomFromText(LPCSTR text)
{
    Table* table = SharedTable();
    const std::size_t length = std::strlen(text);
    if (table == nullptr || length > static_cast<std::size_t>(kMaxText))
        return 0;
    // As an atom table does: a text already held keeps its atom. The processes of a session take
    // turns on the table.
    static const HANDLE lock = CreateMutexA(nullptr, FALSE, kLockName);
    if (lock == nullptr || WaitForSingleObject(lock, INFINITE) == WAIT_FAILED)
        return 0;
    const LONG used = std::min<LONG>(LONG{table->used}, kEntries);
    LONG index = 0;
    while (index < used && !(static_cast<std::size_t>(table->entries[index].length) == length &&
                             std::memcmp(table->entries[index].text, text, length) == 0))
        ++index;
    if (index == used && index < kEntries) {
        Entry& entry = table->entries[index];
        std::memcpy(entry.text, text, length);
        entry.length = static_cast<SHORT>(length);
        table->used = index + 1;
    }
    ReleaseMutex(lock);
    return index < kEntries ? static_cast<WORD>(kFirstAtom + index) : 0;
}

TEST_ATOM_API SHORT WINAPI TextFromAtom(WORD atom, LPSTR buffer, SHORT size)
{
    Table* table = SharedTable();
    if (table == nullptr || atom < kFirstAtom || size <= 0)
        return 0;
    const LONG used = table->used;
    if (atom - kFirstAtom >= std::min(used, kEntries))
        return 0;
    const Entry& entry = table->entries[atom - kFirstAtom];
    const SHORT count = std::min(entry.length, size);
    std::memcpy(buffer, entry.text, static_cast<std::size_t>(count));
    return count;
}
