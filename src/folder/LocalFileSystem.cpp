/*
 * Asks the kernel which file system holds an open descriptor and matches its magic number against
 * a fixed list.
 */
#include "folder/LocalFileSystem.h"

#include <linux/magic.h>
#include <sys/statfs.h>

namespace tandrel {

bool onLocalFileSystem(int descriptor) {
    struct statfs status {};
    if (::fstatfs(descriptor, &status) != 0)
        return false;
    // Where f_type is a signed 32-bit word, a magic such as 0xCA451A4E reads as negative;
    // unsigned, it equals its label.
    switch (static_cast<unsigned long>(status.f_type)) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case 0x2011BAB0: // exFAT
    case 0x7366746E: // ntfs3
    case 0x2FC12FC1: // ZFS
    case OVERLAYFS_SUPER_MAGIC:
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case 0x3153464A: // JFS
    case NILFS_SUPER_MAGIC:
    case 0xCA451A4E: // bcachefs
        return true;
    // An unlisted type counts as one that may wait, even if its disk is local.
    default:
        return false;
    }
}

} // namespace tandrel
