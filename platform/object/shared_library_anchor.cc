// The shared library's own translation unit: its exports (DllMain and the class entries) come
// from the code it links whole.
