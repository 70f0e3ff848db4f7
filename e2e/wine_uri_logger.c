/* A stand-in for the program registered for the tencent: scheme in the test's
   Wine prefix, which has none: it appends its whole command line, as Windows
   hands it over, in UTF-8 to the file that the environment variable
   XILAN_URI_LOG names, one line per start. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    const wchar_t *log = _wgetenv(L"XILAN_URI_LOG");
    if (!log)
        return 2;
    const wchar_t *line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, NULL, 0, NULL, NULL);
    char *utf8 = malloc((size_t)size);
    if (!utf8)
        return 3;
    WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, size, NULL, NULL);
    FILE *file = _wfopen(log, L"ab");
    if (!file)
        return 4;
    fprintf(file, "%s\n", utf8);
    fclose(file);
    free(utf8);
    return 0;
}
