// The .NET side of the save cipher, run by the C++ tests as an independent peer.
//   mono CipherPeer.exe encrypt <password> <salt-hex> <clear-text-base64>   prints the cipher text
//   mono CipherPeer.exe decrypt <password> <salt-hex> <cipher-text>         prints the clear text as Base64
// Texts cross the command line as Base64 of their UTF-8 bytes so that any character survives the shell.
using System;
using System.IO;
using System.Security.Cryptography;
using System.Text;

static class CipherPeer
{
    static byte[] FromHex(string hex)
    {
        var bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
        return bytes;
    }

    static ICryptoTransform Transform(string password, byte[] salt, bool encrypt)
    {
        var derive = new Rfc2898DeriveBytes(password, salt, 1000);
        var rijndael = new RijndaelManaged();
        rijndael.Key = derive.GetBytes(32);
        rijndael.IV = derive.GetBytes(16);
        return encrypt ? rijndael.CreateEncryptor() : rijndael.CreateDecryptor();
    }

    static byte[] Run(ICryptoTransform transform, byte[] input)
    {
        using (var output = new MemoryStream())
        {
            using (var stream = new CryptoStream(output, transform, CryptoStreamMode.Write))
            {
                stream.Write(input, 0, input.Length);
            }
            return output.ToArray();
        }
    }

    static int Main(string[] args)
    {
        var salt = FromHex(args[2]);
        if (args[0] == "encrypt")
        {
            var clear = Encoding.UTF8.GetString(Convert.FromBase64String(args[3]));
            Console.Write(Convert.ToBase64String(Run(Transform(args[1], salt, true), Encoding.Unicode.GetBytes(clear))));
            return 0;
        }
        var cipher = Convert.FromBase64String(args[3].Replace(" ", "+"));
        var text = Encoding.Unicode.GetString(Run(Transform(args[1], salt, false), cipher));
        Console.Write(Convert.ToBase64String(Encoding.UTF8.GetBytes(text)));
        return 0;
    }
}
