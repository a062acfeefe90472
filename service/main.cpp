// DustkeelService.exe: the helper service program. It does nothing yet and
// ends at once with success.
int main() { return 0; }
