// A layer's link probe: linked with the layer's whole library and the layers below it, so a
// call from the layer to one above it has nothing to resolve against.
int main() { return 0; }
