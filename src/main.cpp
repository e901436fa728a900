#include <cstdio>

int main()
{
    std::fputs("Sorvanta: the wizard is not built yet. The link client and the dataset texts are; "
               "run ./test to see them checked.\n",
               stderr);
    return 1;
}
