// A DLL that lives beside the test program: found once DLL search is
// restricted only if the program's folder is still searched.
extern "C" __declspec(dllexport) int VantrelAppFolderAnswer() { return 42; }
