# One fuzz_ test: the target runs on a fresh copy of its seed corpus (new
# inputs it finds land in the copy, never among the committed seeds), then
# tries RUNS more inputs made from them with random seed 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(
    COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=65536 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3
        -artifact_prefix=${WORK}/ ${WORK}/corpus
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input that failed is in ${WORK}")
endif()
