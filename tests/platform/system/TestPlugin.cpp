// A library for the loader tests.
extern "C" __attribute__((visibility("default"))) int TestPluginAdd(int a, int b) {
    return a + b;
}
