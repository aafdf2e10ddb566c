// A library of the search library's name without its export.
extern "C" __attribute__((visibility("default"))) int NotCalcula()
{
    return 0;
}
