/*
 * A C program that loads the library at run time, and whose malloc then fails. The C++ runtime
 * arrives late in such a program, so a thread's first throw needs memory, and aborts without it.
 *
 *   starved_host LIBRARY
 */

#undef NDEBUG
#include <assert.h>
#include <dlfcn.h>
#include <morvant/morvant.h>
#include <semaphore.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdlib.h>
#include <string.h>

static atomic_bool starved;
static _Thread_local bool spared;
static atomic_int refusals;

void* __libc_malloc(size_t size);

void* malloc(size_t size) {
    if (!starved || spared) return __libc_malloc(size);
    ++refusals;
    return NULL;
}

/* The program is its own core. This is as much of a record as a RecvOptions event reads. */
typedef struct {
    void* table;
    char textsBefore[0x0E08 - 4];
    int32_t eventKind;
    int32_t ringingFlagAndGap;
    int32_t sessionId;
    const char* messageText;
} Record;

static void report(SIPCallbackEventEx* handle, Record* record) {
    typedef void OnCallbackEvent(SIPCallbackEventEx*, Record*);
    OnCallbackEvent** const table = *(OnCallbackEvent***)handle;
    table[0](handle, record);
}

static sem_t handBacks;

void coreReleaseCommand(Record* record) {
    (void)record;
    sem_post(&handBacks);
}

static char received[4096];

static void MORV_CALLBACK onOptions(int32_t key, const char* text) {
    (void)key;
    strcpy(received, text);
}

#define FIND(library, function) (__extension__(__typeof__(&function)) dlsym(library, #function))

int main(int argc, char** argv) {
    assert(argc == 2);
    assert(!dlopen("libstdc++.so.6", RTLD_NOW | RTLD_NOLOAD));
    void* const library = dlopen(argv[1], RTLD_NOW);
    assert(library);

    sem_init(&handBacks, 0, 0);
    SIPCallbackEventEx* const handle = FIND(library, MORV_createSIPCallbackHandle)();
    FIND(library, MORV_setRecvOptionsHandler)(handle, onOptions, 0);
    Record record = {.eventKind = 32, .messageText = "café"};

    /* No memory to queue it: the record comes back at once. */
    starved = true;
    report(handle, &record);
    assert(sem_trywait(&handBacks) == 0);
    assert(refusals == 1 && strcmp(received, "") == 0);

    /* Memory to queue it, but none for the worker to convert it: the text arrives as it is. */
    spared = true;
    report(handle, &record);
    sem_wait(&handBacks);
    assert(refusals == 2 && strcmp(received, "café") == 0);

    FIND(library, MORV_releaseSIPCallbackHandle)(handle);
    return 0;
}
