#pragma once
// The atom library of the test GIS, built as GLCORE32.DLL beside the tests: texts under 16-bit
// atoms in a named file mapping, so that every process that loads it reads the same texts. The
// link finds it by name at run time like the GIS's own; the test GIS links it directly.

#include <windows.h>

#ifdef SORVANTA_TEST_ATOM_LIBRARY
#define TEST_ATOM_API extern "C" __declspec(dllexport)
#else
#define TEST_ATOM_API extern "C" __declspec(dllimport)
#endif

// 0 when the table is full or the text is longer than an entry holds.
TEST_ATOM_API WORD WINAPI AtomFromText(LPCSTR text);
// Copies at most size bytes of the text, without a terminating NUL; returns the count copied, 0 for
// an atom never handed out.
TEST_ATOM_API SHORT WINAPI TextFromAtom(WORD atom, LPSTR buffer, SHORT size);
