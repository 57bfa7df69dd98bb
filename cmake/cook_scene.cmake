# Cooks one scene file or shared asset file of the build list (app/CMakeLists.txt). A file that
# does not cook has its messages printed and the build goes on: the game reads it from its text
# and reports them at load.
execute_process(COMMAND ${STEELWING} --data ${DATA} --cook ${SCENE} ${COOKED}
                RESULT_VARIABLE result ERROR_VARIABLE messages)
if(NOT result EQUAL 0)
  message(NOTICE "${messages}")
endif()
file(TOUCH ${STAMP})
