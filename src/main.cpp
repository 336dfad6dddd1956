// Passes the command line to VeltraneMain and returns its result as the exit code.
int VeltraneMain(int argc, char** argv);

int main(int argc, char** argv)
{
    return VeltraneMain(argc, argv);
}
