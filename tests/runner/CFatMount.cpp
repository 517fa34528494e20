/*
 * Makes a FAT image with shell commands, mounts it for the life of the object and unmounts it in
 * the destructor. A failed step leaves m_bMounted false, and then nothing is unmounted.
 */
#include "CFatMount.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

CFatMount::CFatMount(const std::string& strFolder)
    : m_strImage(strFolder + "/fat.img"), m_strMountPoint(strFolder + "/fat")
{
    MakeFolder(m_strMountPoint);
    // The sbin folders are added because mkfs.vfat is often there and not on a normal user's PATH.
    const std::string strMake = "truncate -s 16M '" + m_strImage +
                                "' && PATH=\"$PATH:/sbin:/usr/sbin\" mkfs.vfat '" + m_strImage + "' >/dev/null 2>&1";
    if (std::system(strMake.c_str()) != 0)
        return;
    // FAT stores no owners, so the uid option names one.
    const std::string strLoop = "mount -o loop,uid=" + std::to_string(::geteuid()) + " '" + m_strImage + "' '" +
                                m_strMountPoint + "' >/dev/null 2>&1";
    const std::string strFuse = "fusefat -o rw+ '" + m_strImage + "' '" + m_strMountPoint + "' >/dev/null 2>&1";
    if ((::geteuid() == 0 && std::system(strLoop.c_str()) == 0 && IsOtherFileSystem()) ||
        (std::system(strFuse.c_str()) == 0 && IsOtherFileSystem()))
        m_bMounted = true;
}

CFatMount::~CFatMount()
{
    if (m_bMounted) {
        // The lazy unmount comes last: it succeeds even while files are still open.
        const std::string strUnmount = "fusermount -u '" + m_strMountPoint + "' >/dev/null 2>&1 || umount '" +
                                       m_strMountPoint + "' >/dev/null 2>&1 || umount -l '" + m_strMountPoint +
                                       "' >/dev/null 2>&1";
        if (std::system(strUnmount.c_str()) != 0)
            ADD_FAILURE() << "cannot unmount " << m_strMountPoint;
    }
}

bool CFatMount::IsOtherFileSystem() const
{
    // A mounted folder has another device number than the image beside it.
    struct stat stMount, stImage;
    return ::stat(m_strMountPoint.c_str(), &stMount) == 0 && ::stat(m_strImage.c_str(), &stImage) == 0 &&
           stMount.st_dev != stImage.st_dev;
}
