// A library of the search library's name without its export.
extern "C" __attribute__((visibility("default"))) int CalculaNot()
{
    return 0;
}
