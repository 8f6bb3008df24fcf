/* Memory map of the MPS2 board with the AN386 Cortex-M4 image: code runs
   from the 4 MiB SRAM at address 0, data lives in the 4 MiB SRAM at
   0x20000000. The vector table comes first, where the core looks for it. */

MEMORY
{
    CODE (rx)  : ORIGIN = 0x00000000, LENGTH = 4M
    RAM  (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}

ENTRY(reset_handler)

/* The stack grows down from the end of RAM; the heap, for programs that
   use one, grows up from the end of .bss towards it. */
__stack_top = ORIGIN(RAM) + LENGTH(RAM);
__stack_size = 16K;

SECTIONS
{
    .text :
    {
        KEEP(*(.vectors))
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __preinit_array_start = .;
        KEEP(*(.preinit_array))
        __preinit_array_end = .;
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        KEEP(*(.init))
        KEEP(*(.fini))
        . = ALIGN(4);
    } > CODE

    /* Unwind tables; a firmware built without exceptions keeps these empty
       or nearly so, and the size check looks at them. */
    .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } > CODE
    .ARM.exidx :
    {
        __exidx_start = .;
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
        __exidx_end = .;
    } > CODE

    .data : ALIGN(4)
    {
        __data_start = .;
        *(.data .data.*)
        . = ALIGN(4);
        __data_end = .;
    } > RAM AT > CODE
    __data_load = LOADADDR(.data);

    .bss (NOLOAD) : ALIGN(4)
    {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __bss_end = .;
    } > RAM

    /* Newlib's allocator, if linked, takes memory from here up. */
    end = ALIGN(__bss_end, 8);
    __heap_limit = __stack_top - __stack_size;
    ASSERT(end <= __heap_limit, "RAM is too small for the data and the stack")
}
