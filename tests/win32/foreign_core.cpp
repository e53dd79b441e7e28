// A QuillonCore.dll with Microsoft's binary conventions, compiled by Clang without any header or
// runtime. It describes the interface and the record by itself, so it checks ours.

class Record {
public:
    virtual ~Record();

    static void* operator new(unsigned size);
    static void operator delete(void* memory);

    char textsBefore[0x0E08 - 4];
    int eventKind;
    int ringingFlagAndGap;
    int sessionId;
    char* messageText;
    char rest[6220 - 0x0E18];
};
static_assert(sizeof(Record) == 6220);

class Event {
public:
    virtual void onCallbackEvent(Record* record) = 0;
};

namespace {

alignas(Record) char arena[1000][sizeof(Record)];
int used;

// No two threads count at the same time in the tests.
volatile int handedBack;
volatile int destructed;
volatile int freed;

}  // namespace

Record::~Record() {
    destructed = destructed + 1;
}

// Not from any heap: a record that the wrong side frees is a crash.
void* Record::operator new(unsigned) {
    if (used == sizeof arena / sizeof arena[0]) __builtin_trap();
    return arena[used++];
}

void Record::operator delete(void*) {
    freed = freed + 1;
}

#pragma comment(linker, "/export:_coreReleaseCommand,@100,NONAME")
extern "C" void coreReleaseCommand(Record* record) {
    delete record;
    handedBack = handedBack + 1;
}

// Reports a RecvInfo event.
extern "C" __declspec(dllexport) void foreignReport(Event* handle, int sessionId, char* text) {
    Record* const record = new Record;
    record->eventKind = 33;
    record->sessionId = sessionId;
    record->messageText = text;
    handle->onCallbackEvent(record);
}

extern "C" __declspec(dllexport) int foreignHandedBack() {
    return handedBack;
}

extern "C" __declspec(dllexport) int foreignDestructed() {
    return destructed;
}

extern "C" __declspec(dllexport) int foreignFreed() {
    return freed;
}
